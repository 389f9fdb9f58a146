"""The generators' maths give the same bits on every processor: every module
under tools/assets is read (with ast) for what it takes from numpy and math,
and each name must be one whose result IEEE arithmetic fixes (+ - * /, sqrt,
rounding, comparing, copying). numpy's exp, sin, arctan2, power... kernels
are picked by the processor's vector features, glibc's libm by FMA, and
np.dot, @ and np.linalg go to BLAS and LAPACK: those go through detmath.
A ** of a float goes to libm's pow too (x ** 2 of a float is not always
x * x), so only integer literals are raised to powers.
The names are checked wherever they appear, not only where they are called,
so an alias (f = np.cos, from math import sin) or the module handed on
(getattr(np, ...)) is caught too. The kernel settings of the data tests see
a fault only where the processor at hand makes other bits; this sees it on
any processor."""
import ast
import glob
import os

import datacheck

# Names of numpy whose results are the same bits in every kernel. Any other
# is processor-dependent until shown otherwise: put it through detmath, or
# add it here with what makes it exact.
NUMPY_EXACT = {
    # made, shaped, copied, picked, compared
    "array", "asarray", "zeros", "zeros_like", "ones", "full", "empty", "empty_like", "arange",
    "linspace", "mgrid", "meshgrid", "eye", "diag", "stack", "concatenate", "broadcast_to", "pad",
    "take", "nonzero", "shape", "where", "select", "errstate", "isscalar", "isnan", "isfinite",
    "signbit", "sign",
    "float64", "float32", "uint8", "uint16", "uint32", "uint64", "int16", "int32", "int64",
    "integer", "floating", "inf", "nan", "pi", "random.RandomState",
    # one IEEE operation an element, or a fixed order of them
    "abs", "clip", "maximum", "minimum", "floor", "ceil", "rint", "round", "sqrt", "square",
    "mod", "add", "subtract", "multiply", "divide", "cross", "interp", "gradient", "diff",
    "cumsum", "sum", "mean", "max", "min",
}
MATH_EXACT = {
    "pi", "inf", "nan", "sqrt", "copysign", "floor", "ceil", "trunc", "fabs", "ldexp", "frexp",
    "isfinite", "isnan", "isinf",
    "radians", "degrees",   # one multiply by a constant
}
# Methods of arrays and of RandomState that use BLAS or libm.
METHODS = {"dot", "normal", "standard_normal", "lognormal", "exponential", "standard_exponential",
           "gamma", "standard_gamma", "beta", "chisquare", "standard_t", "standard_cauchy", "vonmises",
           "pareto", "weibull", "power", "laplace", "gumbel", "logistic", "rayleigh", "wald", "poisson",
           "binomial", "negative_binomial", "geometric", "multivariate_normal", "dirichlet", "randn"}
# Modules whose floats come from libm.
FORBIDDEN_MODULES = {"cmath", "random", "statistics", "scipy"}
# Files whose output is not shipped, with the reason.
NOT_GENERATORS = {
    "preview_models.py": "draws the models for a person to look at; nothing it makes is shipped",
}


def findings(source, name):
    """[(line, what)] for one module's text."""
    tree = ast.parse(source, name)
    parent = {child: node for node in ast.walk(tree) for child in ast.iter_child_nodes(node)}
    allowed = {"numpy": NUMPY_EXACT, "math": MATH_EXACT}
    spaces = {}   # local name -> (module, dotted prefix inside it)
    modules = set()   # names bound to any module
    out = []

    def allowed_in(module, dotted):
        parts = dotted.split(".")
        return any(".".join(parts[:i]) in allowed[module] for i in range(1, len(parts) + 1))

    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            for a in node.names:
                top, _, rest = a.name.partition(".")
                modules.add(a.asname or top)
                if top in FORBIDDEN_MODULES:
                    out.append((node.lineno, "imports %s" % a.name))
                elif top in allowed:
                    if a.asname:
                        spaces[a.asname] = (top, rest)
                    else:
                        spaces[top] = (top, "")
        elif isinstance(node, ast.ImportFrom) and node.module and node.level == 0:
            top, _, rest = node.module.partition(".")
            if top in FORBIDDEN_MODULES:
                out.append((node.lineno, "imports from %s" % node.module))
            elif top in allowed:
                for a in node.names:
                    dotted = ".".join(p for p in (rest, a.name) if p)
                    if a.name == "*" or not allowed_in(top, dotted):
                        out.append((node.lineno, "takes %s from %s" % (a.name, node.module)))
    for node in ast.walk(tree):
        if isinstance(node, ast.Name) and node.id in spaces:
            module, prefix = spaces[node.id]
            chain, at = [], node
            while isinstance(parent.get(at), ast.Attribute) and parent[at].value is at:
                at = parent[at]
                chain.append(at.attr)
            dotted = ".".join([prefix] + chain if prefix else chain)
            if not chain:
                out.append((node.lineno, "uses %s other than as %s.NAME" % (node.id, node.id)))
            elif not allowed_in(module, dotted):
                out.append((node.lineno, "uses %s.%s" % (node.id, ".".join(chain))))
        elif isinstance(node, (ast.BinOp, ast.AugAssign)):
            base = node.left if isinstance(node, ast.BinOp) else node.target
            if isinstance(node.op, ast.MatMult):
                out.append((node.lineno, "multiplies matrices with @"))
            elif isinstance(node.op, ast.Pow) and not (integer(base) and integer(node.value if isinstance(
                    node, ast.AugAssign) else node.right)):
                out.append((node.lineno, "raises to a power with ** (square with np.square or v * v)"))
        elif isinstance(node, ast.Call):
            if (isinstance(node.func, ast.Attribute) and node.func.attr in METHODS
                    and root(node.func) not in modules):   # a module's own name is checked above
                out.append((node.lineno, "calls .%s()" % node.func.attr))
            elif isinstance(node.func, ast.Name) and node.func.id == "pow":
                out.append((node.lineno, "calls pow()"))
    return sorted(out)


def root(node):
    """The name an attribute chain starts from, or None."""
    while isinstance(node, ast.Attribute):
        node = node.value
    return node.id if isinstance(node, ast.Name) else None


def integer(node):
    """An integer literal (a ** of two is exact)."""
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
        node = node.operand
    return isinstance(node, ast.Constant) and type(node.value) is int


# (what, module text, lines found): the scan itself, on small modules.
SELF_TEST = [
    ("exact names", "import math\nimport numpy as np\nx = np.sqrt(np.abs(math.pi)) * np.float64(2)\n"
     "r = np.random.RandomState(1).random_sample()\nk = (-1) ** 3\ny = np.maximum.reduce([1])\n", []),
    ("a call", "import numpy as np\nx = np.cos(1.0)\n", [2]),
    ("an alias", "import numpy as xp\nf = xp.arctan2\n", [2]),
    ("BLAS", "import numpy as np\nn = np.linalg.norm([1.0])\nd = np.dot(a, b)\nm = a @ b\nm @= b\n"
     "e = a.dot(b)\n", [2, 3, 4, 5, 6]),
    ("a submodule", "import numpy.linalg as la\nn = la.norm(v)\nimport numpy.linalg\n"
     "numpy.linalg.norm(v)\n", [2, 4]),
    ("from-imports", "from math import sin, sqrt\nfrom numpy import exp as e\nfrom numpy.linalg import norm\n"
     "from numpy import *\nfrom numpy.random import RandomState\n", [1, 2, 3, 4]),
    ("the module handed on", "import math\nf = getattr(math, 'cos')\n", [2]),
    ("math", "import math\nx = math.exp(1.0) + math.atan2(1.0, 2.0) + math.hypot(1, 2)\n", [2, 2, 2]),
    ("powers", "x = y ** 2\nx **= 0.5\nz = pow(2.0, y)\nw = 2 ** 10\nv = 2 ** 0.5\nu = (-1) ** i\n",
     [1, 2, 3, 5, 6]),
    ("detmath's own", "import detmath as dm\nx = dm.power(2.0, 0.5) + dm.exp(1.0)\n", []),
    ("libm's modules", "import random\nfrom cmath import exp\nimport scipy.special\n", [1, 2, 3]),
    ("normal deviates", "import numpy as np\nv = np.random.RandomState(1).normal(size=3)\n"
     "w = np.random.normal()\n", [2, 3]),
]


def main():
    r = datacheck.Report()
    for what, text, lines in SELF_TEST:
        got = findings(text, what)
        r.check([line for line, _ in got] == lines, "the scan finds %s at lines %s (%s)" % (what, lines, got))
    assets = os.path.join(datacheck.SOURCE, "tools", "assets")
    paths = sorted(glob.glob(os.path.join(assets, "**", "*.py"), recursive=True))
    r.check(len(paths) > 10, "%d modules under tools/assets" % len(paths))
    for path in paths:
        rel = os.path.relpath(path, assets)
        if rel in NOT_GENERATORS:
            continue
        with open(path) as f:
            for line, what in findings(f.read(), path):
                r.check(False, "tools/assets/%s:%d %s" % (rel, line, what))
    for rel in NOT_GENERATORS:
        r.check(os.path.isfile(os.path.join(assets, rel)), "tools/assets/%s, left out of the scan, is there" % rel)
    r.finish("the generators' maths")


if __name__ == "__main__":
    main()
