#!/usr/bin/env python3
"""Runs a command beside a `tessel serve` game server.

    with_server.py TESSEL [SERVE FLAG...] -- COMMAND...

Starts `TESSEL serve --port 0 FLAGS`, reads its address from the first line
it prints, runs COMMAND with TESSEL_GAME_SERVER=127.0.0.1:PORT and
TESSEL_GAME_SERVER_FLAGS=FLAGS, stops the server and exits with COMMAND's
exit code. Every wait is bounded: a server that does not start, a command
that does not end or a server that does not stop is killed and reported.
"""
import os
import queue
import re
import subprocess
import sys
import threading

START_SECONDS = 10
RUN_SECONDS = 110  # below the caller's own time-out, so this reports first
STOP_SECONDS = 5
ADDRESS = re.compile(r"serving the game protocol on (127\.0\.0\.1:\d+)")


def forward(stream, lines, counts):
    """Hands the first line over, then drains the rest so the server never
    blocks on a full pipe; per-request lines are only counted."""
    for line in stream:
        if lines is not None:
            lines.put(line)
            lines = None
        elif line.startswith("request "):
            counts["requests"] += 1
        else:
            sys.stderr.write("[serve] " + line)
    if lines is not None:
        lines.put(None)


def start_server(tessel, flags):
    server = subprocess.Popen([tessel, "serve", "--port", "0"] + flags, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, errors="replace")
    first, counts = queue.Queue(), {"requests": 0}
    reader = threading.Thread(target=forward, args=(server.stdout, first, counts), daemon=True)
    reader.start()
    try:
        line = first.get(timeout=START_SECONDS)
    except queue.Empty:
        line = None
    match = ADDRESS.search(line or "")
    if not match:
        stop_server(server, reader)
        raise RuntimeError("tessel serve did not start: %r" % line)
    sys.stderr.write("[serve] " + line)
    return server, reader, match.group(1), counts


def stop_server(server, reader):
    server.terminate()
    try:
        server.wait(timeout=STOP_SECONDS)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()
        sys.stderr.write("[serve] did not stop on SIGTERM; killed\n")
    reader.join(timeout=STOP_SECONDS)


def main(argv):
    if "--" not in argv[2:] or argv[-1] == "--":
        sys.stderr.write(__doc__)
        return 2
    split = argv.index("--", 2)
    tessel, flags, command = argv[1], argv[2:split], argv[split + 1:]
    try:
        server, reader, address, counts = start_server(tessel, flags)
    except (OSError, RuntimeError) as error:
        sys.stderr.write("with_server: %s\n" % error)
        return 2
    try:
        env = dict(os.environ, TESSEL_GAME_SERVER=address, TESSEL_GAME_SERVER_FLAGS=" ".join(flags))
        try:
            return subprocess.run(command, env=env, timeout=RUN_SECONDS).returncode
        except subprocess.TimeoutExpired:
            sys.stderr.write("with_server: %s did not end within %d s\n" % (command[0], RUN_SECONDS))
            return 124
    finally:
        stop_server(server, reader)
        sys.stderr.write("[serve] answered %d requests\n" % counts["requests"])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
