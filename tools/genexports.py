#!/usr/bin/env python3
"""Derive everything that names the exports from the one export manifest.

From src/frame/exports.manifest (one C prototype a line) this writes:
  - the prototype block of include/vztkl.h (checked at build time, rewritten
    with --update-header),
  - <out>/vzt_impl_decls.h: the implementation declarations (namespace vzt::impl),
  - <out>/vzt_exports.cpp: exportSlotTable and one forwarding entry per export,
  - <out>/vztkl.map: the linker version script that exports only these names,
  - <out>/vzt_manifest_names.inc: the names in ordinal order, for the tests.

Ordinal order: the version query first, then the image functions in byte
order of their names. The manifest must already be in that order.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exportdoc  # noqa: E402  one-line purposes and family pages

VERSION_QUERY = "vztklGetLibVersion"
PROTO = re.compile(r"^(?P<ret>.+?)\s*\b(?P<name>vzt[A-Za-z0-9_]+)\s*\((?P<params>.*)\)\s*;?$")
# A parameter name, optionally followed by array extents (pDst[3], twist[3][4]).
IDENT = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*((?:\[[^\]]*\]\s*)*)$")
BEGIN = "/* BEGIN EXPORTS */"
END = "/* END EXPORTS */"


class Export:
    def __init__(self, ret, name, params, line):
        self.ret, self.name, self.params, self.line = ret, name, params, line
        if params.strip() in ("", "void"):
            self.args = []
        else:
            self.args = []
            for p in params.split(","):
                m = IDENT.search(p.strip())
                if not m:
                    fail(f"line {line}: cannot find the parameter name in '{p.strip()}'")
                self.args.append(m.group(1))

    @property
    def param_text(self):
        return self.params.strip() or "void"


def fail(msg):
    sys.stderr.write(f"genexports: {msg}\n")
    sys.exit(1)


def read_manifest(path):
    exports = []
    for n, raw in enumerate(open(path, encoding="utf-8"), 1):
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        m = PROTO.match(text)
        if not m:
            fail(f"{path}:{n}: not a prototype: {text}")
        exports.append(Export(m.group("ret").strip(), m.group("name"), m.group("params"), n))
    if not exports or exports[0].name != VERSION_QUERY:
        fail(f"{path}: the first export must be {VERSION_QUERY}")
    names = [e.name for e in exports]
    if len(set(names)) != len(names):
        dup = sorted({x for x in names if names.count(x) > 1})
        fail(f"{path}: exported more than once: {', '.join(dup)}")
    rest = names[1:]
    for a, b in zip(rest, rest[1:]):
        if a.encode() >= b.encode():
            fail(f"{path}: '{b}' must come before '{a}' (byte order of names)")
    for e in exports[1:]:
        if e.ret != "VztStatus":
            fail(f"{path}:{e.line}: image functions return VztStatus")
    return exports


def header_block(exports):
    lines = [BEGIN]
    for e in exports:
        where = exportdoc.page(e.name)
        note = f" (docs/{where})" if where else ""
        lines.append(f"/* {exportdoc.purpose(e.name)[:-1]}{note}. */")
        lines.append(f"VZT_API {e.ret} {e.name}({e.param_text});")
    lines.append(END)
    return "\n".join(lines)


def splice_header(text, block):
    i, j = text.find(BEGIN), text.find(END)
    if i < 0 or j < 0:
        fail("include/vztkl.h lacks the export markers")
    return text[:i] + block + text[j + len(END):]


def write_if_changed(path, content):
    if os.path.exists(path) and open(path, encoding="utf-8").read() == content:
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def gen_decls(exports):
    out = ["// Generated from the export manifest; do not edit.",
           "#pragma once", '#include "vztkl.h"', "", "namespace vzt::impl {"]
    for e in exports:
        out.append(f"{e.ret} {e.name}({e.param_text});")
    out += ["}  // namespace vzt::impl", ""]
    return "\n".join(out)


def gen_table(exports):
    out = ["// Generated from the export manifest; do not edit.",
           '#include "vzt_impl_decls.h"', '#include "frame/exports.h"', "",
           "namespace vzt {", "",
           f"const ExportSlot exportSlotTable[{len(exports)}] = {{"]
    for e in exports:
        out.append(f"    reinterpret_cast<ExportSlot>(&impl::{e.name}),")
    out += ["};", "",
            f"const char* const exportNames[{len(exports)}] = {{"]
    for e in exports:
        out.append(f'    "{e.name}",')
    out += ["};", "", f"const std::size_t exportCount = {len(exports)};", "",
            "}  // namespace vzt", "", 'extern "C" {', ""]
    for k, e in enumerate(exports):
        call = ", ".join(e.args)
        out.append(f"{e.ret} {e.name}({e.param_text}) {{")
        out.append(f"    using Fn = {e.ret} (*)({e.param_text});")
        out.append(f"    return reinterpret_cast<Fn>(vzt::exportSlotTable[{k}])({call});")
        out.append("}")
    out += ["", '}  // extern "C"', ""]
    return "\n".join(out)


def gen_map(exports):
    names = "\n".join(f"    {e.name};" for e in exports)
    return f"VZTKL {{\n  global:\n{names}\n  local:\n    *;\n}};\n"


def gen_names(exports):
    return "".join(f'"{e.name}",\n' for e in exports)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--header", required=True)
    ap.add_argument("--out", help="directory for the generated sources")
    ap.add_argument("--update-header", action="store_true",
                    help="rewrite the header's prototype block from the manifest")
    a = ap.parse_args()

    exports = read_manifest(a.manifest)
    text = open(a.header, encoding="utf-8").read()
    wanted = splice_header(text, header_block(exports))
    if wanted != text:
        if a.update_header:
            write_if_changed(a.header, wanted)
        else:
            fail("include/vztkl.h does not match the export manifest; "
                 "run: python3 tools/genexports.py --manifest src/frame/exports.manifest "
                 "--header include/vztkl.h --update-header")
    if a.out:
        os.makedirs(a.out, exist_ok=True)
        write_if_changed(os.path.join(a.out, "vzt_impl_decls.h"), gen_decls(exports))
        write_if_changed(os.path.join(a.out, "vzt_exports.cpp"), gen_table(exports))
        write_if_changed(os.path.join(a.out, "vztkl.map"), gen_map(exports))
        write_if_changed(os.path.join(a.out, "vzt_manifest_names.inc"), gen_names(exports))


if __name__ == "__main__":
    main()
