#!/usr/bin/env python3
"""Whole-process start-up, idle cost and peak memory of the korvella program.

Run under an X server (bench/run.sh starts this script through xvfb-run):

    python3 bench/startup/startup.py BUILD_DIR [--runs 11] [--front-only] [--baseline OTHER_BUILD]

First the program's front, which needs no X server (--front-only stops after it):
  - `korvella solve` on the first deals of the solver's benchmark series (bench_solver's seed,
    both draw modes): launch to exit, the median of 3 launches per deal, then the median over the
    deals; beside it the median of the search time the solver reports (in whole milliseconds), so
    the rest is start-up;
  - `korvella --help` and `korvella --version`: launch to exit, median of 5 x N launches.
With --baseline, only the launch figures (these, and the headless and window launches below) of
both builds, their launches taken in turn so that the load of the machine weighs on both alike.
Otherwise, for each screen class (phone 750x1334 iphone, tablet 1536x2048 ipad) it measures
  - headless: launch to the first dump line (`--headless --script -` fed `dump`), median of N;
  - window:   launch to the first presented frame (KORVELLA_EXIT_AFTER_FIRST_FRAME), median of N;
  - peak resident memory of those runs (the largest of the N);
  - the window at rest: the share of one core used from 3 s to 8 s after launch, how many frames
    were presented and when the last one was (KORVELLA_REPORT_FRAMES);
  - the window in the background: the share of one core used for 5 s after another window took
    the input focus;
  - the window at rest with the game clock running (a click on the stock starts it): the share
    of one core and the frames presented per second.
"""
import argparse
import ctypes
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

CLASSES = [("phone", "750x1334", "iphone"), ("tablet", "1536x2048", "ipad")]
TICKS = os.sysconf("SC_CLK_TCK")


def spawn(cmd, env, stdin=None):
    return subprocess.Popen(cmd, env=env, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)


def reap(proc):
    """Waits for the child; returns its peak resident memory in MiB."""
    _, _, usage = os.wait4(proc.pid, 0)
    proc.returncode = 0
    return usage.ru_maxrss / 1024.0


def headless_first_dump(binary, frame, platform):
    with tempfile.TemporaryDirectory() as data:
        cmd = [binary, "--headless", "--frame", frame, "--platform", platform, "--data-dir", data, "--script", "-"]
        start = time.perf_counter()
        proc = spawn(cmd, os.environ.copy(), stdin=subprocess.PIPE)
        proc.stdin.write("dump\n")
        proc.stdin.close()
        line = proc.stdout.readline()
        elapsed = time.perf_counter() - start
        proc.stdout.read()
        proc.stderr.read()
        rss = reap(proc)
        json.loads(line)  # a real dump, not an error
        return elapsed * 1000.0, rss


def window_first_frame(binary, frame, platform):
    with tempfile.TemporaryDirectory() as data:
        env = os.environ.copy()
        env["KORVELLA_EXIT_AFTER_FIRST_FRAME"] = "1"
        cmd = [binary, "--frame", frame, "--platform", platform, "--data-dir", data]
        start = time.perf_counter()
        proc = spawn(cmd, env)
        elapsed = None
        for line in proc.stderr:
            if "first frame presented" in line:
                elapsed = time.perf_counter() - start
                break
        proc.stdout.read()
        proc.stderr.read()
        rss = reap(proc)
        if elapsed is None:
            raise RuntimeError("the window presented no frame: " + " ".join(cmd))
        return elapsed * 1000.0, rss


SOLVE_DEALS = 12  # deals 0 .. 11 of the series; all are decided within a few seconds


def timed_run(cmd):
    """Launch to exit in ms, and standard output."""
    start = time.perf_counter()
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True).stdout
    return (time.perf_counter() - start) * 1000.0, out


def series_deals(build):
    """(draw, layout-order deal string) of the first SOLVE_DEALS deals of the solver's series."""
    with tempfile.NamedTemporaryFile("r", suffix=".txt") as listing:
        subprocess.run([os.path.join(build, "bench", "solver", "bench_solver"), "--count", str(SOLVE_DEALS),
                        "--list", listing.name], stdout=subprocess.DEVNULL, check=True)
        # each line: draw index verdict seconds nodes states deal
        return [(int(words[0]), words[6]) for words in (line.split() for line in listing) if len(words) == 7]


def launch_figures(build, binaries, runs, front_only=False):
    """Per binary: the front's figures, then (unless front_only) per class the headless first dump
    and the window's first frame, median launch times and peak memory. The binaries' launches are
    interleaved, one of each in turn."""
    figures = {b: {} for b in binaries}
    solve = {b: [] for b in binaries}
    for draw, deal in series_deals(build):
        times = {b: [] for b in binaries}
        search = {}
        for _ in range(3):
            for b in binaries:
                elapsed, out = timed_run([b, "solve", "--draw", str(draw), deal])
                times[b].append(elapsed)
                # the second line: draw D nodes N states S seconds T peak_mib M
                search[b] = float(out.splitlines()[1].split()[7]) * 1000.0
        for b in binaries:
            solve[b].append((statistics.median(times[b]), search[b]))
    for b in binaries:
        figures[b]["solve_whole_process_ms"] = statistics.median(t for t, _ in solve[b])
        figures[b]["solve_search_ms"] = statistics.median(s for _, s in solve[b])
    for option in ("--help", "--version"):
        times = {b: [] for b in binaries}
        for _ in range(5 * runs):
            for b in binaries:
                times[b].append(timed_run([b, option])[0])
        for b in binaries:
            figures[b][option[2:] + "_ms"] = statistics.median(times[b])
    for name, frame, platform in [] if front_only else CLASSES:
        for kind, measure in [("headless_first_dump", headless_first_dump), ("window_first_frame", window_first_frame)]:
            runs_of = {b: [] for b in binaries}
            for _ in range(runs):
                for b in binaries:
                    runs_of[b].append(measure(b, frame, platform))
            for b in binaries:
                figures[b][f"{name}_{kind}_ms"] = statistics.median(t for t, _ in runs_of[b])
                figures[b][f"{name}_{kind}_rss_mib"] = max(r for _, r in runs_of[b])
    return figures


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime


class Focus:
    """Moves the input focus between the game's window and one of our own (no window manager runs
    under Xvfb, so focus moves only when a client sets it), and clicks into the game's window."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.xtest = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self.xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                                 ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XCreateSimpleWindow.restype = ctypes.c_ulong
        self.x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
            [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        self.x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no X display (run under xvfb-run)")
        self.root = self.x.XDefaultRootWindow(self.display)
        self.own = 0

    def top_windows(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        self.x.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count))
        return [children[i] for i in range(count.value)]

    def give(self, window):
        self.x.XSetInputFocus(self.display, window, 2, 0)  # RevertToParent, CurrentTime
        self.x.XSync(self.display, 0)

    def click(self, window, x, y):
        """A left click at pixel (x, y) of the window."""
        rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x.XTranslateCoordinates(self.display, window, self.root, x, y, ctypes.byref(rx), ctypes.byref(ry),
                                     ctypes.byref(child))
        self.xtest.XTestFakeMotionEvent(self.display, -1, rx.value, ry.value, 0)
        self.xtest.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtest.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x.XSync(self.display, 0)

    def steal(self):
        if not self.own:
            self.own = self.x.XCreateSimpleWindow(self.display, self.root, 0, 0, 10, 10, 0, 0, 0)
            self.x.XMapWindow(self.display, self.own)
            self.x.XSync(self.display, 0)
            time.sleep(0.1)
        self.give(self.own)


def presented(proc):
    """Ends the program; returns how many frames it presented, when the last one was (seconds
    after the first) and the frames presented in each second since the first."""
    proc.terminate()
    _, err = proc.communicate(timeout=10)
    frames = last = per_second = None
    for line in err.splitlines():
        if "frames presented," in line:
            words = line.split()
            frames, last = int(words[1]), float(words[6])
        if "frames presented per second:" in line:
            per_second = [int(w) for w in line.split(":", 2)[2].split()]
    return frames, last, per_second


def window_idle(binary, frame, platform, focus):
    """CPU share at rest (3 s to 8 s after launch) and in the background (5 s), frames presented
    and the time of the last one."""
    with tempfile.TemporaryDirectory() as data:
        env = os.environ.copy()
        env["KORVELLA_REPORT_FRAMES"] = "1"
        before = set(focus.top_windows())
        proc = spawn([binary, "--frame", frame, "--platform", platform, "--data-dir", data], env)
        time.sleep(1.0)
        for window in focus.top_windows():
            if window not in before:
                focus.give(window)
        time.sleep(2.0)
        c0 = cpu_seconds(proc.pid)
        time.sleep(5.0)
        rest = (cpu_seconds(proc.pid) - c0) / 5.0 * 100.0
        focus.steal()
        time.sleep(0.5)
        c0 = cpu_seconds(proc.pid)
        time.sleep(5.0)
        background = (cpu_seconds(proc.pid) - c0) / 5.0 * 100.0
        frames, last, _ = presented(proc)
        return rest, background, frames, last


def window_clock(binary, frame, platform, focus):
    """A tap on the stock starts the game clock; from 2 s after it, for 6 s: the CPU share and the
    frames presented per second (the clock's label changes once a second)."""
    width, height = (int(v) for v in frame.split("x"))
    with tempfile.TemporaryDirectory() as data:
        env = os.environ.copy()
        env["KORVELLA_REPORT_FRAMES"] = "1"
        before = set(focus.top_windows())
        proc = spawn([binary, "--frame", frame, "--platform", platform, "--data-dir", data], env)
        time.sleep(2.0)
        window = next(w for w in focus.top_windows() if w not in before)
        focus.give(window)
        focus.click(window, *stock_pixel(binary, frame, platform))
        clicked = time.perf_counter()
        time.sleep(2.0)
        c0 = cpu_seconds(proc.pid)
        time.sleep(6.0)
        cpu = (cpu_seconds(proc.pid) - c0) / 6.0 * 100.0
        per_second = presented(proc)[2]
        # Whole seconds of the report that lie in the measured 6 s (the first frame came < 1 s
        # after launch, the click 2 s after launch).
        window_frames = per_second[4:9] if per_second else []
        return cpu, (sum(window_frames) / len(window_frames)) if window_frames else None


def stock_pixel(binary, frame, platform):
    """The stock's centre in window pixels, from a headless dump of the same screen."""
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([binary, "--headless", "--frame", frame, "--platform", platform, "--data-dir", data,
                              "--script", "-"], input="dump\n", capture_output=True, text=True, check=True).stdout
    dump = json.loads(out.splitlines()[0])
    width = int(frame.split("x")[0])
    scale = width / dump["visible"]["w"]
    x, y = dump["slots"]["stock"]
    return int(x * scale), int((dump["visible"]["h"] - y) * scale)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", help="the build directory (holds src/korvella)")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--json", help="also write the figures here")
    parser.add_argument("--front-only", action="store_true", help="only the solve command, --help and --version")
    parser.add_argument("--baseline", help="another build: the launch figures of both, side by side")
    args = parser.parse_args()
    binary = os.path.join(args.build, "src", "korvella")
    if args.front_only or args.baseline:
        binaries = [binary] + ([os.path.join(args.baseline, "src", "korvella")] if args.baseline else [])
        figures = launch_figures(args.build, binaries, args.runs, front_only=args.front_only)
        keys = list(figures[binary])
        print(f"{'figure':36} {'this build':>11}" + (f" {'baseline':>11}" if args.baseline else ""))
        for key in keys:
            print(f"{key:36} " + " ".join(f"{figures[b][key]:11.2f}" for b in binaries))
        if args.json:
            with open(args.json, "w") as f:
                json.dump({"build": figures[binary], "baseline": figures.get(binaries[-1]) if args.baseline else None},
                          f, indent=1)
        return 0
    focus = Focus()
    launches = launch_figures(args.build, [binary], args.runs)[binary]
    for key in ["solve_whole_process_ms", "solve_search_ms", "help_ms", "version_ms"]:
        print(f"{key:32} {launches[key]:10.2f}")
    results = {"front": {key: launches[key] for key in ["solve_whole_process_ms", "solve_search_ms", "help_ms",
                                                         "version_ms"]}}
    for name, frame, platform in CLASSES:
        rest, background, frames, last = window_idle(binary, frame, platform, focus)
        clock_cpu, clock_fps = window_clock(binary, frame, platform, focus)
        results[name] = {
            "headless_first_dump_ms": launches[f"{name}_headless_first_dump_ms"],
            "headless_peak_rss_mib": launches[f"{name}_headless_first_dump_rss_mib"],
            "window_first_frame_ms": launches[f"{name}_window_first_frame_ms"],
            "window_first_frame_rss_mib": launches[f"{name}_window_first_frame_rss_mib"],
            "rest_cpu_percent": rest,
            "background_cpu_percent": background,
            "frames_presented_in_13s": frames,
            "last_frame_after_first_s": last,
            "clock_running_cpu_percent": clock_cpu,
            "clock_running_frames_per_s": clock_fps,
        }
    print(f"{'figure':32} {'phone':>10} {'tablet':>10}")
    for key in results["phone"]:
        cells = []
        for name, _, _ in CLASSES:
            value = results[name][key]
            cells.append("-" if value is None else (f"{value:.1f}" if isinstance(value, float) else str(value)))
        print(f"{key:32} {cells[0]:>10} {cells[1]:>10}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    sys.exit(main())
