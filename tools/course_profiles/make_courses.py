#!/usr/bin/env python3
"""Writes the authored course profiles under assets/text/data/.

Each section file holds one line per 100 m of road: the rise over that 100 m in units of 100 m
(0.01 is a 1 % climb). A section is described by its length in steps and a list of way points
(fraction of the section, altitude in metres); the rise between way points is spread evenly and
a gentle ripple is added so the road is never perfectly flat. Rerun after changing a profile
and commit the written files. No randomness: the same script always writes the same files.
"""
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'text', 'data')

# (length in steps, [(fraction, altitude m), ...]) per section; altitudes carry across sections.
COURSES = {
    # New Year ekiden: two days, out and back over a mountain pass (about 217 km).
    'ekiden01': [
        (213, [(0, 0), (0.5, 6), (1, 10)]),
        (231, [(0, 10), (0.4, 18), (0.7, 45), (1, 30)]),
        (214, [(0, 30), (0.5, 20), (1, 12)]),
        (209, [(0, 12), (0.6, 20), (0.85, 45), (1, 60)]),
        (208, [(0, 60), (0.1, 100), (0.35, 330), (0.6, 600), (0.85, 874), (1, 725)]),
        (208, [(0, 725), (0.15, 874), (0.4, 600), (0.65, 330), (0.9, 100), (1, 60)]),
        (213, [(0, 60), (0.15, 45), (0.4, 20), (1, 12)]),
        (214, [(0, 12), (0.5, 20), (1, 30)]),
        (231, [(0, 30), (0.3, 45), (0.6, 18), (1, 10)]),
        (230, [(0, 10), (0.5, 6), (1, 0)]),
    ],
    # October ekiden: six short sections by the sea (about 45 km).
    'ekiden10': [
        (80, [(0, 0), (0.5, 12), (1, 5)]),
        (58, [(0, 5), (0.6, 15), (1, 10)]),
        (85, [(0, 10), (0.4, 2), (1, 20)]),
        (62, [(0, 20), (0.5, 30), (1, 15)]),
        (64, [(0, 15), (0.5, 8), (1, 12)]),
        (102, [(0, 12), (0.3, 35), (0.7, 25), (1, 10)]),
    ],
    # November ekiden: eight sections lengthening toward the finish (about 106 km).
    'ekiden11': [
        (95, [(0, 0), (1, 8)]),
        (111, [(0, 8), (0.5, 20), (1, 15)]),
        (119, [(0, 15), (0.6, 5), (1, 10)]),
        (118, [(0, 10), (0.5, 25), (1, 18)]),
        (124, [(0, 18), (0.5, 30), (1, 22)]),
        (128, [(0, 22), (0.4, 12), (1, 8)]),
        (176, [(0, 8), (0.3, 20), (0.7, 40), (1, 25)]),
        (197, [(0, 25), (0.5, 15), (1, 5)]),
    ],
    # New Year qualifier: a half marathon round a park and town streets.
    'yosen01': [
        (211, [(0, 0), (0.3, 8), (0.5, 3), (0.8, 12), (1, 0)]),
    ],
    # Student half: a flat river-side half marathon.
    'half03': [
        (211, [(0, 0), (0.5, 4), (1, 0)]),
    ],
}


def altitude_at(points, x):
    for (x0, a0), (x1, a1) in zip(points, points[1:]):
        if x <= x1:
            if x1 == x0:
                return a1
            return a0 + (a1 - a0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def section_steps(length, points, seed):
    rises = []
    for i in range(length):
        a = altitude_at(points, i / length)
        b = altitude_at(points, (i + 1) / length)
        # A ripple of about +-0.4 m per 100 m that sums to almost nothing over a section.
        ripple = 0.4 * math.sin((i + seed * 7) * 0.37) * math.sin((i + seed * 3) * 0.11)
        rise_m = b - a + ripple
        rises.append(round(rise_m / 100.0, 5))
    return rises


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', newline='\n') as f:
        f.write(text)


def main():
    for folder, sections in COURSES.items():
        write(os.path.join(ROOT, 'kukansuu', folder, 'kukansuu.txt'), '%d\n' % len(sections))
        for n, (length, points) in enumerate(sections, start=1):
            steps = section_steps(length, points, n)
            worst = max(abs(v) for v in steps)
            if worst >= 0.10:
                sys.exit('%s section %d: gradient %.1f %% too steep' % (folder, n, worst * 100))
            text = ''.join('%.5f\n' % v for v in steps)
            write(os.path.join(ROOT, 'hyoukousa', folder, '%02d.txt' % n), text)


if __name__ == '__main__':
    main()
