"""Every process-wide object of the game's code is a row of the list in
app/ProcessState.cpp, so that a new one cannot be forgotten by the
program's shut-down and by the reset between runs that tests and tools use.

Read: every folder of a layer (cmake/layers.txt) and the campaign
simulation (sim/). Found in the code: the types reached through
Singleton<T>; static data members defined outside their class ("Type
Class::name"); variables at file scope; and function-local statics other
than those of one run (PerRun, GroupLookup, which the list's run row
covers) and constants. A row names
them as "Class::a, b", "File.cpp: a, b" or "Class::function: a", several
groups separated by ";"."""
import os
import re
import sys
import tempfile

SOURCE = os.environ.get("DRAV_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
LAYERS = "cmake/layers.txt"
# Beside the layers: the campaign simulation, which plays the real game.
OTHER_FOLDERS = ["sim"]
LIST = "app/ProcessState.cpp"

SINGLETON = re.compile(r"Singleton<(\w+)>")
# "Type Class::member = ...;", "Type Class::member[64] = {", "Type (*Class::member)() = ..."
# ("Type& Class::operator=(...)" is a function, not one of them)
MEMBER = re.compile(r"^(?:inline\s+)?(?!return\b)([\w:<>,\s\*&]+?)[\s\*&]+(\w+)::"
                    r"(?!operator\b)(\w+)(?:\[\w*\])?\s*(?:=[^=].*|;|\{.*\};|\(.*\);)\s*(?://.*)?$")
POINTER_MEMBER = re.compile(r"^(?:inline\s+)?([\w:<>,\s\*&]+?)\s*\(\*(\w+)::(\w+)\)\(.*\)\s*=")
# "static Type name = ...;" or "Type name __attribute__(...)" at file scope.
FILE_VAR = re.compile(r"^(?:static\s+)?([\w:<>,\s\*&]+?)[\s\*&]+(\w+)(?:\[\w*\])?"
                      r"\s*(?:=[^=].*[;{]|;|\s__attribute__.*)\s*(?://.*)?$")
LOCAL = re.compile(r"^\s+static\s+(?!const\b|constexpr\b)([\w:<>,\s\*&]+?)[\s\*&]+(\w+)"
                   r"(?:\[\w*\])?\s*(?:=.*[;{]|;|\(.*\);|\{.*\};)\s*$")
FUNCTION = re.compile(r"^[\w:<>,\s\*&~]*?\b((?:\w+::)*~?\w+)\s*\([^;]*$")
# The function-local statics of one run, which the list's run row covers.
ONE_RUN = re.compile(r"^(?:PerRun<.*>|GroupLookup)$")
NOT_A_TYPE = {"return", "using", "typedef", "extern", "namespace", "class", "struct", "enum",
              "template", "friend", "delete", "case", "goto", "throw", "else"}


def row_names(text):
    """The names the list's rows give, as a set of "Class::name",
    "File.cpp:name" and "Class::function:name" strings, plus the bare types."""
    names = set()
    for literals in re.findall(r'\{\s*((?:"[^"]*"\s*)+),', text):
        row = "".join(re.findall(r'"([^"]*)"', literals))
        for group in row.split(";"):
            group = group.strip()
            m = re.match(r"^([\w.]+(?:::\w+)?):(?!:)\s+(.*)$", group)  # "File.cpp: a", "F::f: a"
            if m:
                for n in m.group(2).split(","):
                    names.add(m.group(1) + ":" + n.strip())
                continue
            m = re.match(r"^(\w+)::(.*)$", group)  # "Class::a, b"
            if m:
                for n in m.group(2).split(","):
                    if n.split():
                        names.add(m.group(1) + "::" + n.split()[0])
                continue
            for n in group.split(","):
                if n.split():
                    names.add(n.split()[0])
    return names


def is_constant(type_text):
    words = type_text.split()
    return not words or "const" in words or "constexpr" in words


def game_folders(root):
    """The folders of the game's code: every folder of a layer, then the
    others, a folder inside another left to it."""
    folders = []
    with open(os.path.join(root, LAYERS)) as f:
        for line in f:
            line = line.split("#", 1)[0]
            if ":" in line:
                folders += line.split(":", 1)[1].split()
    folders += OTHER_FOLDERS
    return [d for d in folders if not any(d.startswith(o + "/") for o in folders)]


def found_objects(root):
    """{name: "file:line"} of every process-wide object of the code."""
    found = {}
    for folder in game_folders(root):
        top = os.path.join(root, folder)
        for base, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")) or name == "main.cpp":
                    continue
                path = os.path.join(base, name)
                rel = os.path.relpath(path, root)
                if rel == LIST:
                    continue
                with open(path, errors="replace") as f:
                    lines = f.read().split("\n")
                function = None
                depth = 0
                for n, line in enumerate(lines, 1):
                    code = line.split("//", 1)[0]
                    where = "%s:%d" % (rel, n)
                    for t in SINGLETON.findall(code):
                        if t != "T":
                            found.setdefault(t, where)
                    if depth == 0:
                        m = MEMBER.match(code) or POINTER_MEMBER.match(code)
                        if m and not is_constant(m.group(1)) \
                                and m.group(1).split()[0] not in NOT_A_TYPE and m.group(2) != "Singleton":
                            found.setdefault(m.group(2) + "::" + m.group(3), where)
                        m = FILE_VAR.match(code)
                        if m and not is_constant(m.group(1)) and m.group(1).split()[0] not in NOT_A_TYPE \
                                and name.endswith(".cpp"):
                            found.setdefault(name + ":" + m.group(2), where)
                        m = FUNCTION.match(code)
                        if m:
                            function = m.group(1)
                    elif name.endswith(".cpp"):
                        m = LOCAL.match(code)
                        if m and not ONE_RUN.match(m.group(1)):
                            found.setdefault("%s:%s" % (function, m.group(2)), where)
                    # Namespaces do not count as a level.
                    if line.startswith("namespace") or line.startswith("}  // namespace"):
                        continue
                    depth += code.count("{") - code.count("}")
    return found


def missing(root):
    with open(os.path.join(root, LIST)) as f:
        names = row_names(f.read())
    return ["%s: %s is in no row of %s" % (where, name, LIST)
            for name, where in sorted(found_objects(root).items(), key=lambda e: e[1])
            if name not in names]


def write(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# The checker itself, on a small tree: what it must find, and what not.
CASES = [
    ("action/A.cpp", "int A::counter = 0;\n", "A::counter"),
    ("action/A.cpp", "Thing* A::_cache = nullptr;\n", "A::_cache"),
    ("action/A.cpp", "void (*A::hook_)() = nullptr;\n", "A::hook_"),
    ("action/A.h", "inline uint32_t A::table[64] = {\n    1,\n};\n", "A::table"),
    ("action/A.cpp", "static int made = 0;\n", "A.cpp:made"),
    ("action/A.cpp", "float A::f()\n{\n    static float serial = 0.0f;\n    return serial;\n}\n",
     "A::f:serial"),
    ("action/A.cpp", "void f()\n{\n    Singleton<Probe>::instance();\n}\n", "Probe"),
    ("action/A.cpp", "const int A::LIMIT = 3;\n", None),
    ("action/A.cpp", "static const char* const NAMES[] = {\"a\"};\n", None),
    ("action/A.cpp", "void A::g()\n{\n    static const int table[] = {1};\n}\n", None),
    ("action/A.cpp", "void A::g()\n{\n    static PerRun<int> count(0);\n}\n", None),
    ("action/A.cpp", "void A::g()\n{\n    static GroupLookup effects(NAME);\n}\n", None),
    ("action/A.cpp", "int A::size() const\n{\n    return n;\n}\n", None),
    ("action/A.cpp", "A::A() : n(0) {}\n", None),
    ("action/A.cpp", "A& A::operator=(A&& other) noexcept\n{\n    return *this;\n}\n", None),
    ("action/A.cpp", "static void helper();\n", None),
    ("action/A.cpp", "static bool helper(int x)\n{\n    return x;\n}\n", None),
    # Beside each thing left out, what is not that thing: found.
    ("action/Domain.cpp", "static int made = 0;\n", "Domain.cpp:made"),
    ("shell/ProcessState.cpp", "static int made = 0;\n", "ProcessState.cpp:made"),
    ("action/A.cpp", "std::vector<const char*> A::names;\n", "A::names"),
    ("action/A.cpp", "static std::vector<const Thing*> made;\n", "A.cpp:made"),
    ("action/A.cpp", "namespace {\nint made = 0;\n}  // namespace\n", "A.cpp:made"),
    ("action/A.cpp", "void f()\n{\n    g();\n}\nstatic int made = 0;\n", "A.cpp:made"),
    ("action/A.cpp", "void A::g()\n{\n    static PerRunTotals totals;\n}\n", "A::g:totals"),
    ("action/A.cpp", "void A::g()\n{\n    static std::vector<PerRun<int>*> all;\n}\n", "A::g:all"),
    ("action/A.cpp", "void A::g()\n{\n    static GroupLookupCache* cache = nullptr;\n}\n",
     "A::g:cache"),
    ("action/A.cpp", "void A::g()\n{\n    static constantly_t level;\n}\n", "A::g:level"),
    ("action/A.cpp", "void f()\n{\n    Singleton<Tally>::instance();\n}\n", "Tally"),
]
with open(os.path.join(SOURCE, LAYERS)) as f:
    layers = f.read()
for name, text, want in CASES:
    with tempfile.TemporaryDirectory() as root:
        write(root, LAYERS, layers)
        write(root, name, text)
        got = sorted(found_objects(root))
        assert got == ([want] if want else []), (name, text, got)
# A manager first touched in any folder of the game's code is found: the
# entry and shut-down (app), the platform, the campaign simulation...
TOUCH = "void f()\n{\n    Singleton<Probe>::instance();\n}\n"
for folder in ["foundation", "render", "shell/platform", "shell", "online", "app", "sim"]:
    with tempfile.TemporaryDirectory() as root:
        write(root, LAYERS, layers)
        write(root, folder + "/New.cpp", TOUCH)
        write(root, LIST, '{"Game", "entry function"},\n')
        assert missing(root) == ["%s/New.cpp:3: Probe is in no row of %s" % (folder, LIST)], \
            (folder, missing(root))
        write(root, LIST, '{"Game", "entry function"},\n{"Probe", "first touch"},\n')
        assert missing(root) == [], (folder, missing(root))
# A row covers what it names, in each of its forms.
NAMES = row_names('{"A::a, b", ...}, {"F.cpp: x, y; B::c", ...}, {"A::f: s", ...}, {"Probe", ...}, '
                  '{"C::p, "\n "q", ...}')
assert {"A::a", "A::b", "F.cpp:x", "F.cpp:y", "B::c", "A::f:s", "Probe", "C::p", "C::q"} <= NAMES, NAMES

found = missing(SOURCE)
for v in found:
    print("FAIL:", v)
print("%d process-wide object(s) in the code, %d missing from %s"
      % (len(found_objects(SOURCE)), len(found), LIST))
sys.exit(1 if found else 0)
