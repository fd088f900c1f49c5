#!/usr/bin/env python3
"""Writes one source file that compiles several test sources as one.

usage: UnityChunk.py OUTPUT SOURCE...

Test sources are written to be compiled alone, so two of them often define the same name
(a fixture, a constant in an anonymous namespace). Each source is copied in whole, its own
code closed in a namespace named after its path: what it includes stays outside, so every
header is seen once at the top level. #line directives keep every message, assertion and
__FILE__ pointing at the source's own lines, and includes written relative to the source's
folder are made absolute, as the copy lives elsewhere.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
DIRECTIVE = re.compile(r'^\s*#')


def namespace_for(path):
    # Named after the path from the working folder (the project's), the same in every clone.
    relative = os.path.splitext(os.path.relpath(path))[0]
    return 'ovk_unity_' + re.sub(r'[^A-Za-z0-9]', '_', relative).strip('_')


def code_start(lines):
    """The index of the first line of code after the last include: blank lines, comments and
    preprocessor lines (with their continuations) that follow it stay outside."""
    last = max((i for i, line in enumerate(lines) if re.match(r'^\s*#\s*include\b', line)), default=-1)
    i = last + 1
    continued = False
    while i < len(lines):
        line = lines[i].strip()
        if continued or not line or line.startswith('//') or DIRECTIVE.match(line):
            continued = line.endswith('\\')
            i += 1
            continue
        break
    return i


def wrapped(path):
    folder = os.path.dirname(path)
    with open(path, encoding='utf-8') as source:
        lines = source.read().split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    start = code_start(lines)
    out = ['#line 1 "%s"' % path]
    for line in lines[:start]:
        match = INCLUDE.match(line)
        if match and os.path.exists(os.path.join(folder, match.group(1))):
            line = '#include "%s"' % os.path.join(folder, match.group(1))
        out.append(line)
    name = namespace_for(path)
    code = lines[start:]
    # A named namespace the code reopens at the top (namespace test { ... }  // namespace test)
    # holds the file's namespace inside it, inline so that names qualified by the outer one
    # still reach it; the code between such blocks is held in the file's namespace alone.
    blocks = []  # (first, last) line of each such block
    i = 0
    while i < len(code):
        opened = re.match(r'^namespace (\w+) \{$', code[i])
        if opened:
            closing = re.compile(r'^\}\s*// namespace %s$' % opened.group(1))
            close = next((j for j in range(i + 1, len(code)) if closing.match(code[j])), None)
            if close is not None:
                blocks.append((i, close))
                i = close
        i += 1
    position = 0
    for first, last in blocks + [(len(code), None)]:
        if any(line.strip() for line in code[position:first]):
            out.append('namespace %s {' % name)
            out.append('#line %d "%s"' % (start + position + 1, path))
            out.extend(code[position:first])
            out.append('}  // namespace %s' % name)
            out.append('#line %d "%s"' % (start + first + 1, path))
        else:
            out.extend(code[position:first])
        if last is None:
            break
        out.append(code[first])
        out.append('inline namespace %s {' % name)
        out.append('#line %d "%s"' % (start + first + 2, path))
        out.extend(code[first + 1:last])
        out.append('}  // namespace %s' % name)
        out.append('#line %d "%s"' % (start + last + 1, path))
        out.append(code[last])
        position = last + 1
    return out


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    output, sources = sys.argv[1], sys.argv[2:]
    text = ['// Generated from %d test sources; edit those.' % len(sources)]
    for path in sources:
        text.extend(wrapped(os.path.abspath(path)))
    text = '\n'.join(text) + '\n'
    # Rewritten only when it changes, so that a build after a reconfigure recompiles nothing.
    try:
        with open(output, encoding='utf-8') as old:
            if old.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, 'w', encoding='utf-8') as out:
        out.write(text)


if __name__ == '__main__':
    main()
