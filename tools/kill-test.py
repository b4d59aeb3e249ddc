#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments while it saves, N times.

tools/kill-test.py N [--sim BIN] [--seed S] [--jobs J]

Each kill plays the same game headless in a fresh data folder: a few days of
Paris, each day's end saving the game in progress, and after each day a run of
saves such as losing focus or quitting makes. The process is killed at a
random moment of that run (fixed seeds). Then the data folder must open, its
records must be readable, and the stored game in progress must be one that the
game saved whole: none yet, or the one of some day end or save. A game of
half one save and half the next counts as lost, and so does a store that no
longer opens.

The last line reads "N kills, L lost".
"""

import argparse
import concurrent.futures
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

DAYS = 3
SAVES_PER_DAY = 25
STORE_FILE = "device.sqlite"

BUILD = [
    '{"cmd":"start","level":"Paris","seed":1}',
    '{"cmd":"place","kind":"Destination","type":"House2","at":[19,14]}',
    '{"cmd":"confirm"}',
    '{"cmd":"place","kind":"Destination","type":"Cafe","at":[12,21]}',
    '{"cmd":"confirm"}',
]


def script_until(days, saves):
    """The game's commands through `days` day ends and then `saves` saves."""
    lines = list(BUILD)
    for day in range(1, days + 1):
        # From about two seconds past one day end to two past the next.
        lines.append('{"cmd":"advance","seconds":30}')
        count = SAVES_PER_DAY if day < days else saves
        lines.extend(['{"cmd":"save"}'] * count)
    return "\n".join(lines) + "\n"


def run_game(sim, data_dir):
    """The game reading its script from standard input."""
    return subprocess.Popen(
        [sim, "script", "-", "--data-dir", str(data_dir)],
        stdin=subprocess.PIPE,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        text=True,
    )


def stored_game_text(data_dir):
    """The device record's text, after the game itself has opened the store."""
    store = Path(data_dir) / STORE_FILE
    if not store.exists():
        return None
    with sqlite3.connect(f"file:{store}?mode=ro", uri=True) as db:
        row = db.execute("SELECT value FROM prefs WHERE key = 'LOCAL_DATA'").fetchone()
    return row[0] if row else None


def open_records(sim, data_dir):
    """What the game's own start-up makes of the folder: None when fine, else why not."""
    result = subprocess.run([sim, "progress", "--data-dir", str(data_dir)], capture_output=True, text=True)
    if result.returncode != 0:
        return f"progress exited {result.returncode}: {result.stderr.strip()}"
    if result.stderr.strip():
        return f"progress warned: {result.stderr.strip()}"
    return None


def reference_texts(sim, workdir):
    """Every device record the game writes whole, each made by a game that
    stops right after writing it: a fresh start, each day end, each run of
    saves (all saves of one run are the same game)."""
    texts = set()
    cases = [(0, 0)] + [(day, saves) for day in range(1, DAYS + 1) for saves in (0, 1)]
    for days, saves in cases:
        folder = Path(tempfile.mkdtemp(dir=workdir))
        if days == 0:
            subprocess.run([sim, "progress", "--data-dir", str(folder)], capture_output=True, check=True)
        else:
            game = run_game(sim, folder)
            game.communicate(script_until(days, saves))
            if game.returncode != 0:
                sys.exit(f"kill-test: the reference game failed (exit {game.returncode})")
        texts.add(stored_game_text(folder))
    return texts


def one_kill(sim, workdir, seed, duration, script, references):
    rng = random.Random(seed)
    folder = Path(tempfile.mkdtemp(dir=workdir))
    game = run_game(sim, folder)
    game.stdin.write(script)
    game.stdin.close()
    time.sleep(rng.uniform(0.0, duration))
    game.send_signal(signal.SIGKILL)
    game.wait()
    cut_short = (folder / (STORE_FILE + "-journal")).exists()
    problem = open_records(sim, folder)
    if problem is None:
        text = stored_game_text(folder)
        if text not in references:
            problem = "the stored game is none the game saved whole"
    return seed, problem, cut_short


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kills", type=int)
    parser.add_argument("--sim", default=str(Path(__file__).resolve().parent.parent / "build/bin/drovenne-sim"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="drovenne-kill-") as workdir:
        references = reference_texts(args.sim, workdir)
        script = script_until(DAYS, SAVES_PER_DAY)
        folder = Path(tempfile.mkdtemp(dir=workdir))
        began = time.monotonic()
        game = run_game(args.sim, folder)
        game.communicate(script)
        duration = time.monotonic() - began

        lost = 0
        cut_short = 0
        done = 0
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            seeds = range(args.seed, args.seed + args.kills)
            for seed, problem, was_cut in pool.map(
                lambda s: one_kill(args.sim, workdir, s, duration, script, references), seeds
            ):
                done += 1
                cut_short += was_cut
                if problem is not None:
                    lost += 1
                    print(f"kill with seed {seed}: {problem}", flush=True)
                if done % 100 == 0:
                    print(f"{done} of {args.kills} kills ...", file=sys.stderr, flush=True)
        print(f"{cut_short} of the kills cut a write short; each game runs {duration:.2f} s")
        print(f"{args.kills} kills, {lost} lost")
    return 0 if lost == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
