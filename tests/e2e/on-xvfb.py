"""Runs a command on a virtual X display of its own, and stops the display after it.

    on-xvfb.py WIDTHxHEIGHT COMMAND ARGUMENT...

Xvfb picks a free display number itself (-displayfd), so any number of these can start at
the same moment, as CTest starts the end-to-end tests side by side; choosing a number first
and starting the server after, as `xvfb-run -a` does, lets two of them pick the same one.
The display takes connections from this machine's local users only (no TCP).
"""

import os
import subprocess
import sys

size, command = sys.argv[1], sys.argv[2:]
read_end, write_end = os.pipe()
server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24",
                           "-nolisten", "tcp", "-noreset"],
                          pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
os.close(write_end)
with os.fdopen(read_end) as numbers:
    number = numbers.readline().strip()
if not number.isdigit():
    server.kill()
    sys.exit(f"on-xvfb: Xvfb did not start (exit status {server.wait()})")
env = dict(os.environ, DISPLAY=f":{number}")
env.pop("XAUTHORITY", None)
try:
    status = subprocess.call(command, env=env)
finally:
    server.terminate()
    server.wait()
sys.exit(status)
