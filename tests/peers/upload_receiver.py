#!/usr/bin/env python3
"""An HTTP receiver on 127.0.0.1 for the framework's upload and request tests.

Usage: upload_receiver.py FOLDER

Binds an ephemeral port and writes it to FOLDER/port. Every request is
answered with a JSON report: method, path, headers, the body (as Latin-1
text) and its length; a multipart/form-data body is parsed with the email
package and reported as "fields" (name -> text) and "files" (field name,
filename, size, sha256). Each raw body is kept as FOLDER/request-N.body.
A query "status=N" chooses the answer's status (default 200).
"""
import email.parser
import email.policy
import hashlib
import http.server
import itertools
import json
import os
import sys
import threading
import urllib.parse

FOLDER = sys.argv[1]
COUNTER = itertools.count()
COUNTER_LOCK = threading.Lock()


def parse_multipart(content_type, body):
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    fields, files = {}, []
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        data = part.get_payload(decode=True) or b""
        filename = part.get_filename()
        if filename is None:
            fields[name] = data.decode("utf-8")
        else:
            files.append({"field": name, "filename": filename, "size": len(data),
                          "sha256": hashlib.sha256(data).hexdigest(),
                          "content_type": part.get_content_type()})
    return fields, files


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.answer()

    def do_HEAD(self):
        self.answer()

    def do_POST(self):
        self.answer()

    def do_PUT(self):
        self.answer()

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        with COUNTER_LOCK:
            index = next(COUNTER)
        with open(os.path.join(FOLDER, "request-%d.body" % index), "wb") as kept:
            kept.write(body)
        report = {"index": index, "method": self.command, "path": self.path,
                  "headers": {k.lower(): v for k, v in self.headers.items()},
                  "body": body.decode("latin-1"), "length": len(body)}
        content_type = self.headers.get("Content-Type", "")
        if content_type.startswith("multipart/form-data"):
            report["fields"], report["files"] = parse_multipart(content_type, body)
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        status = int(query.get("status", ["200"])[0])
        out = json.dumps(report).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(out)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(out)

    def log_message(self, format, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    port_file = os.path.join(FOLDER, "port")
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
