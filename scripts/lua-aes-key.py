#!/usr/bin/env python3
"""Prints the run-time base key of enciphered scripts (CodecUtil::getBaseKey).

Usage: lua-aes-key.py [BASE_NUM ...]   (default: 20161, AppConst.LuaAesBaseNum)

The generator is MT19937 (32-bit, Matsumoto-Nishimura) seeded with the
init_genrand rule on baseNum taken modulo 2**32, i.e. C++ std::mt19937(seed).
Python's own MT19937 produces the numbers once its state is set that way.
See docs/codecs.md.
"""
import random
import sys

WORDS = "BRAmEl5v8VGtJuNZ3Cwds6WzLK9SOX0chIqy7DTiFaxpf1YjQP4oUegMrbH2knNpfksRZq"
LUA_AES_BASE_NUM = 20161


def mt19937(seed):
    state = [seed & 0xFFFFFFFF]
    for i in range(1, 624):
        state.append((1812433253 * (state[-1] ^ (state[-1] >> 30)) + i) & 0xFFFFFFFF)
    generator = random.Random()
    generator.setstate((3, tuple(state) + (624,), None))
    return generator


def base_key(base_num):
    generator = mt19937(base_num)
    key = ""
    for k in range(1, 17):
        r = generator.getrandbits(32)
        v = (k << (r % 32)) & 0xFFFFFFFF
        if v >= 0x80000000:  # back to a signed 32-bit value
            v -= 1 << 32
        key += WORDS[len(WORDS) - 1 - abs(v) % len(WORDS)]
    return key


if __name__ == "__main__":
    for arg in sys.argv[1:] or [str(LUA_AES_BASE_NUM)]:
        print(base_key(int(arg)))
