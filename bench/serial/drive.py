#!/usr/bin/env python3
"""Drives a transfer over a socat pty pair with an instrument simulated on the far end.

  drive.py download DATA -- COMMAND...   sends DATA and the end mark 0x04, paced at --baud
  drive.py upload TEXT -- COMMAND...     captures what COMMAND sends and checks it byte for byte

COMMAND names the port as {port}. It reports, as one line of JSON: the wall time, the CPU time of
the command (all of it, and while the port was open but no data came), and for a download how long
after the last byte the text was complete; it exits non-zero when a byte was lost.
"""
import argparse
import json
import os
import select
import subprocess
import sys
import tempfile
import threading
import time

TICK = os.sysconf("SC_CLK_TCK")
FIRST_RECORD = "\x02测点1     +00001.000000200020-100000S092\x03\r\n".encode("gbk")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


class PtyPair:
    def __init__(self, folder):
        self.port = os.path.join(folder, "port")
        far = os.path.join(folder, "instrument")
        self.socat = subprocess.Popen(
            ["socat", f"pty,raw,echo=0,link={self.port}", f"pty,raw,echo=0,link={far}"])
        for _ in range(500):
            if os.path.exists(self.port) and os.path.exists(far):
                break
            time.sleep(0.01)
        self.far = os.open(far, os.O_RDWR | os.O_NOCTTY)

    def close(self):
        os.close(self.far)
        self.socat.terminate()
        self.socat.wait()


class Command:
    """The program under test, with its standard error read as it comes."""

    def __init__(self, argv, env=None):
        self.process = subprocess.Popen(argv, stderr=subprocess.PIPE, env=env)
        self.lines = []
        self.changed = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.process.stderr:
            with self.changed:
                self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))
                self.changed.notify_all()

    def wait_for(self, start):
        with self.changed:
            ok = self.changed.wait_for(
                lambda: any(line.startswith(start) for line in self.lines), timeout=60)
        if not ok:
            sys.exit(f"no '{start}' from {self.process.args}: {self.lines}")
        return next(line for line in self.lines if line.startswith(start))

    def finish(self):
        _, status, usage = os.wait4(self.process.pid, 0)
        ended = time.monotonic()
        self.process.returncode = os.waitstatus_to_exitcode(status)
        time.sleep(0.1)  # the last lines of standard error
        return ended, usage.ru_utime + usage.ru_stime


def download(args, pair, argv):
    data = open(args.data, "rb").read()
    command = Command(argv)
    command.wait_for(args.open_line)
    idle_from = cpu_seconds(command.process.pid)
    time.sleep(args.idle)
    idle_cpu = cpu_seconds(command.process.pid) - idle_from

    bytes_per_second = args.baud / 10  # start bit, 8 data bits, stop bit
    start = time.monotonic()
    sent = 0
    while sent < len(data):
        due = start + sent / bytes_per_second
        delay = due - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        os.write(pair.far, data[sent:sent + args.piece])
        sent += args.piece
    os.write(pair.far, b"\x04")
    last_byte = time.monotonic()
    ended, cpu = command.finish()
    complete = ended
    for line in command.lines:
        if line.startswith("complete "):
            complete = int(line.split()[1]) / 1e9
    received = open(args.out, "rb").read()
    return {
        "bytes": len(data) + 1,
        "seconds sending": round(last_byte - start, 1),
        "ms from last byte to complete text": round((complete - last_byte) * 1000, 1),
        "ms from last byte to exit": round((ended - last_byte) * 1000, 1),
        "cpu s": round(cpu, 2),
        "cpu % of wall": round(100 * cpu / (ended - start + args.idle), 2),
        f"cpu s in {args.idle:g} s without data": round(idle_cpu, 2),
        "exit status": command.process.returncode,
        "bytes lost or changed": received != data + b"\x04",
    }


def upload(args, pair, argv):
    lines = [line.strip() for line in open(args.text, "rb").read().split(b"\r\n")]
    expected = (b"\x02F00F000\x03\r\n" + FIRST_RECORD +
                b"".join(line + b"\r\n" for line in lines if line) + b"\x02\x04\x03\r\n")
    captured = bytearray()
    env = dict(os.environ, QLX_UPLOAD_PAUSE_PERCENT=str(args.pause_percent))
    start = time.monotonic()
    command = Command(argv, env)
    while not captured.endswith(b"\x02\x04\x03\r\n") and len(captured) < len(expected) + 1:
        ready, _, _ = select.select([pair.far], [], [], 60)
        if not ready:
            break
        captured += os.read(pair.far, 65536)
    ended, cpu = command.finish()
    return {
        "lines": sum(1 for line in lines if line),
        "bytes": len(captured),
        "pause percent": args.pause_percent,
        "wall s": round(ended - start, 2),
        "cpu s": round(cpu, 2),
        "exit status": command.process.returncode,
        "bytes lost or changed": bytes(captured) != expected,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["download", "upload"])
    parser.add_argument("input")
    parser.add_argument("--baud", type=int, default=115200)
    parser.add_argument("--piece", type=int, default=64, help="bytes the instrument writes at once")
    parser.add_argument("--idle", type=float, default=5, help="seconds without data before sending")
    parser.add_argument("--out", help="the file the download command writes")
    parser.add_argument("--open-line", default="端口已打开")
    parser.add_argument("--pause-percent", type=int, default=1)
    if "--" not in sys.argv:
        parser.error("the command follows --")
    split = sys.argv.index("--")
    args = parser.parse_args(sys.argv[1:split])
    args.data = args.text = args.input
    argv = sys.argv[split + 1:]
    with tempfile.TemporaryDirectory() as folder:
        pair = PtyPair(folder)
        try:
            argv = [part.replace("{port}", pair.port) for part in argv]
            result = (download if args.mode == "download" else upload)(args, pair, argv)
        finally:
            pair.close()
    print(json.dumps(result, ensure_ascii=False))
    return 1 if result["bytes lost or changed"] or result["exit status"] != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
