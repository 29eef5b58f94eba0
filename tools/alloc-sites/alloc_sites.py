#!/usr/bin/env python3
"""Counts allocation sites from a benchmark's allocation trace.

Run the benchmark without address randomisation so the addresses match the
binary, e.g.
  BENCH_ALLOC_TRACE=1 setarch -R build/release/bench/battle_view_bench 2>trace.txt
  tools/alloc-sites/alloc_sites.py build/release/bench/battle_view_bench trace.txt [depth]
A build with -g1 -fno-inline gives the clearest stacks. Lines "FRAME n", which
a benchmark may print before each frame it traces, are skipped.
"""
import collections
import subprocess
import sys

PIE_BASE = 0x555555554000  # where setarch -R loads a position-independent program
SKIP = ('std::', 'operator new', '__gnu', 'void std', 'bool std', '??', 'decltype',
        'google::protobuf::internal', 'google::protobuf::Arena')


def main():
    binary, trace = sys.argv[1], sys.argv[2]
    depth = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    stacks = [line.split()[1:] for line in open(trace) if line.startswith('ALLOC')]
    addrs = sorted({a for s in stacks for a in s})
    offsets = [hex(int(a, 16) - PIE_BASE - 1) for a in addrs]
    out = subprocess.run(['addr2line', '-f', '-C', '-e', binary] + offsets,
                         capture_output=True, text=True, check=True).stdout.split('\n')
    names = {a: out[2 * i][:120] + ' @' + out[2 * i + 1].rsplit('/', 1)[-1] for i, a in enumerate(addrs)}
    sites = collections.Counter()
    for s in stacks:
        frames = [names[a] for a in s if not names[a].startswith(SKIP)][:depth]
        sites['\n    <- '.join(frames)] += 1
    print(len(stacks), 'allocations')
    for site, count in sites.most_common(60):
        print(count, site)


if __name__ == '__main__':
    main()
