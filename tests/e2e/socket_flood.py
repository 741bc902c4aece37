#!/usr/bin/env python3
"""Holds as many idle connections to a local socket as it can get, up to a number, saying
nothing on any: what a flood of the player's own processes does to the running game.

  socket_flood.py SOCKET COUNT

Prints "connected N refused M" once it holds them, then waits until killed."""
import signal
import socket
import sys

path, count = sys.argv[1], int(sys.argv[2])
held, refused = [], 0
for _ in range(count):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(2)
    try:
        s.connect(path)
        held.append(s)
    except OSError:
        refused += 1
        s.close()
print(f"connected {len(held)} refused {refused}", flush=True)
signal.pause()
