#!/usr/bin/env python3
"""makeSettings.py OUT [MEGABYTES]: writes a settings file of about that size (9 by default)
shaped like the game's: blocks of typed entries with attributes, text and "_extends"."""
import sys

out, megabytes = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 9.0
limit = int(megabytes * 1024 * 1024)
parts = ['<?xml version="1.0" encoding="utf-8"?>\n<yardstick>\n']
size = len(parts[0])
block = 0
while size < limit:
    extends = f' _extends="yardstick/block{block - 1}"' if block % 10 == 5 else ''
    lines = [f'  <block{block} kind="building" cost="{block * 3 % 97}"{extends} title="Block number {block}">\n']
    for item in range(12):
        lines.append(f'    <item{item} name="item {item} of {block}" weight="{item * 0.25}" '
                     f'flag="true">A line of descriptive text for item {item}.</item{item}>\n')
    lines.append(f'  </block{block}>\n')
    text = ''.join(lines)
    parts.append(text)
    size += len(text)
    block += 1
parts.append('</yardstick>\n')
with open(out, 'w', encoding='utf-8', newline='\n') as f:
    f.write(''.join(parts))
