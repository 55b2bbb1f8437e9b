#!/usr/bin/env python3
"""Fails when one program defines a type name twice.

Every class, struct, union, enum and alias defined at namespace scope (outside anonymous
namespaces, class bodies and function bodies) has linkage across the whole program, so two
definitions of one qualified name in two files of one program are a one-definition-rule
fault, even when no translation unit sees both. The link-time check of the compiler only
sees types that reach its streamer; this one reads the sources.

A program is an executable of the build: its sources come from `ninja -t inputs` (the test
programs' batch files stand for the test files they include), and the project headers they
include (quoted includes, followed transitively) belong to it too.

Usage: one_definition.py <build dir>          check every executable of the build
       one_definition.py --files <files...>   check the given files as one program
"""
import collections
import concurrent.futures
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.dirname(HERE)
INCLUDE_ROOTS = [os.path.join(ROOT, "src"), os.path.join(ROOT, "tests")]

TOKEN = re.compile(r"""
    (?P<id>[A-Za-z_]\w*)
  | (?P<num>\d[\w.']*)
  | (?P<p>::|->|<<=|>>=|[{}()\[\];:<>=,*&~.+\-/%!^|?#])
""", re.X)


NOISE = re.compile(r"""
    (?P<pre>^[ \t]*\#(?:\\\n|[^\n])*)                    # preprocessor line, continued
  | (?P<line>//[^\n]*)
  | (?P<block>/\*.*?(?:\*/|\Z))
  | (?P<raw>\b(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?(?:\)(?P=delim)"|\Z))
  | (?P<str>"(?:\\.|[^"\\\n])*")
  | (?P<chr>(?<![\w'])'(?:\\.|[^'\\\n])*')
""", re.X | re.M | re.S)


def strip_code(text):
    """Removes comments, string and character literals and preprocessor lines, keeping line
    breaks so that line numbers stay right."""
    def blank(m):
        kept = "\n" * m.group(0).count("\n")
        return '""' + kept if m.group("raw") or m.group("str") else kept
    return NOISE.sub(blank, text)


def tokens(text):
    line = 1
    pos = 0
    for m in TOKEN.finditer(text):
        line += text.count("\n", pos, m.start())
        pos = m.start()
        yield m.group(0), line


TYPE_KEYS = {"class", "struct", "union", "enum"}


def skip_template_heads(head):
    """Drops leading `template <...>` groups from a statement head."""
    while head and head[0][0] == "template":
        depth = 0
        k = 1
        while k < len(head):
            t = head[k][0]
            if t == "<":
                depth += 1
            elif t == ">":
                depth -= 1
                if depth == 0:
                    k += 1
                    break
            k += 1
        head = head[k:]
    return head


def skip_attributes(head, k):
    while k < len(head) and head[k][0] == "[" and k + 1 < len(head) and head[k + 1][0] == "[":
        depth = 0
        while k < len(head):
            if head[k][0] == "[":
                depth += 1
            elif head[k][0] == "]":
                depth -= 1
                if depth == 0:
                    k += 1
                    break
            k += 1
    return k


MACRO = re.compile(r"[A-Z][A-Z0-9_]*$")


def strip_macros(head):
    """Drops macro calls such as `Q_DECLARE_METATYPE(x)` that stand before a head without a
    semicolon of their own."""
    while len(head) >= 2 and MACRO.match(head[0][0]) and head[1][0] == "(":
        depth = 0
        k = 1
        while k < len(head):
            if head[k][0] == "(":
                depth += 1
            elif head[k][0] == ")":
                depth -= 1
                if depth == 0:
                    break
            k += 1
        head = head[k + 1:]
    return head


def type_in_head(head, terminator):
    """The (kind, name, line) a statement head defines, or None. `terminator` is "{" for a
    class or enum body, ";" for an alias or a typedef."""
    head = skip_template_heads(head)
    if not head:
        return None
    words = [t for t, _ in head]
    if terminator == ";":
        if words[0] == "using" and len(words) >= 3 and words[2] == "=" and re.match(r"[A-Za-z_]", words[1]):
            return ("alias", words[1], head[0][1])
        if words[0] == "typedef" and "(" not in words and re.match(r"[A-Za-z_]", words[-1]):
            return ("alias", words[-1], head[0][1])
        return None
    # A body follows: a class or enum definition unless the head declares something else
    # (a variable with an initializer, a function returning a class type).
    if "=" in words or words[0] not in TYPE_KEYS and not (words[0] in ("typedef",)):
        return None
    if words[0] == "typedef":
        return None
    kind = words[0]
    k = 1
    if kind == "enum" and k < len(head) and words[k] in ("class", "struct"):
        k += 1
    k = skip_attributes(head, k)
    name = []
    # Export macros (all capitals) may stand before the name.
    while k < len(head):
        w = words[k]
        if re.match(r"[A-Za-z_]\w*$", w) and w not in ("final",):
            name.append(w)
            k += 1
            if k < len(head) and words[k] == "::":
                name.append("::")
                k += 1
            elif k < len(head) and re.match(r"[A-Za-z_]", words[k]) and words[k] != "final":
                name = []  # the previous word was a macro
        else:
            break
    if not name or name[-1] == "::":
        return None
    rest = words[k:]
    if rest and rest[0] not in (":", "final", "<"):
        return None
    if rest and rest[0] == "<":
        kind += " specialization"
    if "(" in rest and rest[0] != ":":
        return None
    return (kind, "".join(name), head[0][1])


SPECIFIERS = {"inline", "constexpr", "consteval", "constinit", "static", "extern", "const",
              "thread_local", "[[nodiscard]]"}
BUILTIN = {"int", "long", "short", "char", "unsigned", "signed", "float", "double", "bool",
           "void", "auto", "const", "volatile", "wchar_t", "char8_t", "char16_t", "char32_t"}


def matching(words, k, open_, close):
    """The index of the bracket that closes words[k]."""
    depth = 0
    while k < len(words):
        if words[k] == open_:
            depth += 1
        elif words[k] == close:
            depth -= 1
            if depth == 0:
                return k
        k += 1
    return len(words)


def parameter_types(words):
    """The parameter list without parameter names and default arguments, so that two
    declarations of one function compare equal however their parameters are named."""
    params, current, depth = [], [], 0
    for w in words:
        if w in ("(", "<", "[", "{"):
            depth += 1
        elif w in (")", ">", "]", "}"):
            depth -= 1
        if w == "," and depth == 0:
            params.append(current)
            current = []
        else:
            current.append(w)
    if current:
        params.append(current)
    out = []
    for p in params:
        if "=" in p:
            p = p[:p.index("=")]
        if len(p) > 1 and re.match(r"[A-Za-z_]\w*$", p[-1]) and p[-1] not in BUILTIN \
                and p[-2] != "::":
            p = p[:-1]
        out.append(" ".join(p))
    return ", ".join(out)


def inline_in_head(head, terminator):
    """The (kind, name, line) of an inline variable, or of a function that every unit using
    it defines (inline, constexpr or a template), that a statement head defines; or None."""
    templated = bool(head) and head[0][0] == "template"
    head = skip_template_heads(head)
    words = [t for t, _ in head]
    if not words or words[0] in TYPE_KEYS | {"using", "typedef", "friend", "namespace"}:
        return None
    lead = set()
    k = 0
    while k < len(words) and words[k] in SPECIFIERS:
        lead.add(words[k])
        k += 1
    # The first parenthesis, initializer or array bound outside template arguments.
    cut, first, angle = len(words), None, 0
    for i, w in enumerate(words):
        if w == "<" and i > 0 and words[i - 1] != "operator":
            angle += 1
        elif w == ">" and angle > 0:
            angle -= 1
        elif angle == 0 and w == "(" and first is None:
            first = i
        elif angle == 0 and w in ("=", "[") and words[i - 1] != "operator":
            cut = i
            break
    if first is not None and first < cut:
        # A function: a definition only when a body follows.
        if terminator != "{" or not (lead & {"inline", "constexpr", "consteval"} or templated):
            return None
        if "operator" in words[:first]:
            o = words.index("operator")
            name = "".join(words[o:first])
            if first == o + 1:  # operator()
                first = words.index("(", first + 1)
                name = "operator()"
        else:
            name = words[first - 1]
            if first >= 3 and words[first - 2] == "::":
                return None  # a member defined outside its class: the class says whose it is
        if not re.match(r"[A-Za-z_~]", name):
            return None
        close = matching(words, first, "(", ")")
        return ("inline function", f"{name}({parameter_types(words[first + 1:close])})",
                head[0][1])
    if "inline" not in lead or cut == 0:
        return None
    name = words[cut - 1]
    if not re.match(r"[A-Za-z_]\w*$", name):
        return None
    return ("inline variable", name, head[0][1])


def definitions(path):
    """Namespace-scope type definitions of one file: list of (qualified name, kind, line)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip_code(f.read())
    found = []
    stack = []  # one entry per open brace: ("ns", name) | ("anon",) | ("extern",) | ("other",)
    head = []
    for tok, line in tokens(text):
        if tok in ("{", ";"):
            head = strip_macros(head)
        if tok == "{":
            words = [t for t, _ in head]
            at_namespace_scope = all(s[0] in ("ns", "extern", "join") for s in stack)
            if words[:1] == ["namespace"] or words[:2] == ["inline", "namespace"]:
                names = [w for w in words if w not in ("inline", "namespace", "::")]
                if names:
                    for part in names:
                        stack.append(("ns", part))
                    stack.append(("join", len(names)))
                else:
                    stack.append(("anon",))
            elif words == ["extern"]:
                stack.append(("extern",))
            else:
                defined = None
                if at_namespace_scope:
                    defined = type_in_head(head, "{") or inline_in_head(head, "{")
                if defined:
                    kind, name, dline = defined
                    scope = "::".join(s[1] for s in stack if s[0] == "ns")
                    found.append(((scope + "::" if scope else "") + name, kind, dline))
                stack.append(("other",))
            head = []
        elif tok == "}":
            if stack:
                top = stack.pop()
                if top[0] == "join":
                    for _ in range(top[1]):
                        stack.pop()
            head = []
        elif tok == ";":
            if all(s[0] in ("ns", "extern", "join") for s in stack):
                defined = type_in_head(head, ";") or inline_in_head(head, ";")
                if defined:
                    kind, name, dline = defined
                    scope = "::".join(s[1] for s in stack if s[0] == "ns")
                    found.append(((scope + "::" if scope else "") + name, kind, dline))
            head = []
        else:
            # A label such as `public:` or a `template<>` line does not end a head; only
            # braces and semicolons do.
            head.append((tok, line))
    return found


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


_includes = {}


def includes_of(path):
    """The project files that one file includes."""
    if path not in _includes:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        found = []
        for inc in INCLUDE.findall(text):
            for base in [os.path.dirname(path)] + INCLUDE_ROOTS:
                cand = os.path.normpath(os.path.join(base, inc))
                if os.path.isfile(cand):
                    found.append(cand)
                    break
        _includes[path] = found
    return _includes[path]


def project_closure(sources):
    """The sources plus every project header they include, transitively."""
    seen = set()
    todo = [os.path.realpath(s) for s in sources]
    while todo:
        path = todo.pop()
        if path in seen or not os.path.isfile(path):
            continue
        seen.add(path)
        todo.extend(includes_of(path))
    return {p for p in seen if p.startswith(ROOT + os.sep)}


def programs(build):
    """{executable: [its project sources]} from the build's ninja graph."""
    targets = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], check=True,
                             capture_output=True, text=True).stdout
    exes = {}  # one output per link rule: the executable, not the files its link also makes
    for line in targets.splitlines():
        out, _, rule = line.rpartition(": ")
        if rule.startswith("CXX_EXECUTABLE_LINKER") and not out.endswith(".cmake"):
            exes.setdefault(rule, out)
    def inputs_of(exe):
        return subprocess.run(["ninja", "-C", build, "-t", "inputs", exe], check=True,
                              capture_output=True, text=True).stdout.split()

    names = sorted(exes.values())
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        all_inputs = list(pool.map(inputs_of, names))
    result = {}
    for exe, inputs in zip(names, all_inputs):
        srcs = []
        for i in inputs:
            p = i if os.path.isabs(i) else os.path.join(build, i)
            p = os.path.realpath(p)
            generated = p.startswith(os.path.realpath(build) + os.sep)
            # The tests' batch files are generated but only include the test sources.
            batch = generated and os.sep + "batches" + os.sep in p
            if p.endswith(".cpp") and (batch or p.startswith(ROOT + os.sep) and not generated):
                srcs.append(p)
        result[exe] = srcs
    return result


def check(name, files, cache):
    by_name = collections.defaultdict(list)
    for path in sorted(files):
        if path not in cache:
            cache[path] = definitions(path)
        for qname, kind, line in cache[path]:
            by_name[qname].append((os.path.relpath(path, ROOT), line, kind))
    faults = []
    for qname, places in sorted(by_name.items()):
        files_defining = {p for p, _, kind in places if "specialization" not in kind}
        if len(files_defining) > 1:
            faults.append((qname, places))
    for qname, places in faults:
        print(f"{name}: '{qname}' is defined in more than one file:")
        for path, line, kind in places:
            print(f"    {path}:{line}: {kind}")
    return faults


def main(argv):
    cache = {}
    if len(argv) >= 2 and argv[1] == "--files":
        faults = check("files", project_closure(argv[2:]), cache)
        return 1 if faults else 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = argv[1]
    progs = programs(build)
    if not progs:
        print(f"one_definition: no executables found in {build}", file=sys.stderr)
        return 2
    total = 0
    for exe, srcs in progs.items():
        total += len(check(exe, project_closure(srcs), cache))
    if total:
        print(f"one_definition: {total} type names defined more than once", file=sys.stderr)
        return 1
    print(f"one_definition: {len(progs)} programs, each type name defined once")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
