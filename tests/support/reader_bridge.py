#!/usr/bin/python3
"""Runs a Windows test program under wine and, while it runs, the Python readers it asks for on the
Linux side: wine cannot start a Linux program. The program leaves N.request in the folder named
by QLX_READER_BRIDGE (the reader's name, then the name of a file beside it) and waits for
N.status, the reader's exit status, after its output in N.out and N.err (python_reader.h).

usage: reader_bridge.py COMMAND [ARGUMENT...]      e.g. wine qlx_core_tests.exe
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SUPPORT = os.path.dirname(os.path.abspath(__file__))


def answer(folder, number):
    with open(os.path.join(folder, number + ".request"), encoding="utf-8") as request:
        script, name = request.read().splitlines()[:2]
    with open(os.path.join(folder, number + ".out"), "wb") as out, \
            open(os.path.join(folder, number + ".err"), "wb") as err:
        status = subprocess.run(
            ["/usr/bin/python3", os.path.join(SUPPORT, os.path.basename(script)),
             os.path.join(folder, os.path.basename(name))],
            stdout=out, stderr=err, check=False).returncode
    os.remove(os.path.join(folder, number + ".request"))
    os.remove(os.path.join(folder, os.path.basename(name)))
    with open(os.path.join(folder, number + ".part"), "w", encoding="utf-8") as part:
        part.write(str(status))
    os.rename(os.path.join(folder, number + ".part"), os.path.join(folder, number + ".status"))


def serve(folder):
    for entry in sorted(os.listdir(folder)):
        if entry.endswith(".request"):
            answer(folder, entry[:-len(".request")])


def main():
    folder = tempfile.mkdtemp(prefix="qlx-readers-")
    try:
        # Wine sees the Linux root as drive Z.
        env = dict(os.environ, QLX_READER_BRIDGE="Z:" + folder)
        with subprocess.Popen(sys.argv[1:], env=env) as program:
            while program.poll() is None:
                serve(folder)
                time.sleep(0.02)
        return program.returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
