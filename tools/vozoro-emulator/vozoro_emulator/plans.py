"""EXPLAIN's answer: a plan of the emulator's own in the service's shape,
read from the statement (what it outputs, sorts, limits, groups, filters,
joins and scans), never SQLite's plan, whose words (SCAN, USE TEMP B-TREE)
no client of the service ever reads. TYPE LOGICAL and DISTRIBUTED answer its
lines, FORMAT JSON one JSON document, TYPE VALIDATE whether it is valid and
TYPE IO the tables it reads.
"""
import json

from . import expressions, resulttypes
from .clauses import Layout, word
from .names import Names, cte_names

TYPES = {"LOGICAL", "DISTRIBUTED", "VALIDATE", "IO"}
FORMATS = {"TEXT", "JSON", "GRAPHVIZ"}


class Node:
    def __init__(self, name, details="", children=()):
        self.name, self.details, self.children = name, details, list(children)

    def lines(self, indent=""):
        out = [indent + "%s[%s]" % (self.name, self.details) if self.details else indent + self.name]
        for child in self.children:
            out += child.lines(indent + "    ")
        return out

    def document(self, number=0):
        return {"id": str(number), "name": self.name, "descriptor": {"details": self.details},
                "children": [child.document(number + 1 + k) for k, child in enumerate(self.children)]}


def _query_words(layout, start, end):
    """The clause words of the query in [start, end) at its own depth."""
    return {layout.sig[k].text.upper() for k in layout.own(start, end) if layout.sig[k].kind == "word"}


def plan(sig, declared, catalog, database, target=None, rows=None):
    """The plan of the query of significant tokens sig; target: the table
    an INSERT or CREATE TABLE AS writes; rows: the rows EXPLAIN ANALYZE
    counted."""
    layout = Layout(sig)
    ctes = cte_names(sig)
    tables = []
    for name in Names(sig).tables:
        parts = [p.lower() for p in name.parts]
        if len(parts) == 1 and parts[0] in ctes:
            continue
        full = [catalog.lower(), parts[-2] if len(parts) >= 2 else database, parts[-1]]
        if ":".join(full) not in tables:
            tables.append(":".join(full))
    scans = [Node("TableScan", "table = " + t) for t in tables] or [Node("Values")]
    words = _query_words(layout, 0, len(sig))
    node = scans[0] if len(scans) == 1 else Node("InnerJoin" if "JOIN" in words else "CrossJoin", "", scans)
    if "WHERE" in words:
        node = Node("Filter", "", [node])
    calls = Names(sig).calls
    if "GROUP" in words or any(sig[k].text.upper() in _AGGREGATES for k in calls):
        node = Node("Aggregate", "", [node])
    if words & {"UNION", "EXCEPT", "INTERSECT"}:
        node = Node(next(w.capitalize() for w in ("UNION", "INTERSECT", "EXCEPT") if w in words), "", [node])
    if "ORDER" in words:
        node = Node("Sort", "", [node])
    if words & {"LIMIT", "FETCH"}:
        node = Node("Limit", "", [node])
    columns = expressions.query_columns(sig, declared) or []
    names = [name or "_col%d" % k for k, (name, _) in enumerate(columns)]
    layout_text = ", ".join("%s:%s" % (n, expressions.known(t) or "unknown") for n, (_, t) in zip(names, columns))
    node = Node("Output", "columnNames = [%s]" % ", ".join(names), [Node("Layout", layout_text), node])
    if target is not None:
        node = Node("TableCommit", "target = " + target, [Node("TableWriter", "", [node])])
    if rows is not None:
        node.children.insert(1, Node("Output rows", str(rows)))
    return node, tables


_AGGREGATES = {"COUNT", "SUM", "AVG", "MIN", "MAX", "COUNT_IF", "ARBITRARY", "ANY_VALUE"}


def answer(node, tables, kind, form):
    """(column name, column type, rows) of EXPLAIN (TYPE kind, FORMAT form)."""
    if kind == "VALIDATE":
        return "Valid", "boolean", [["true"]]
    if kind == "IO":
        document = {"inputTableColumnInfos": [{"table": {"catalog": t.split(":")[0], "schemaTable": {
            "schema": t.split(":")[1], "table": t.split(":")[2]}}} for t in tables]}
        return "Query Plan", "varchar", [[json.dumps(document, indent=2)]]
    if form == "JSON":
        return "Query Plan", "varchar", [[json.dumps(node.document(), indent=2)]]
    if form == "GRAPHVIZ":
        lines = ["digraph logical_plan {"] + ['  plannode_%d[label="%s"];' % (k, line.strip())
                                              for k, line in enumerate(node.lines())] + ["}"]
        return "Query Plan", "varchar", [["\n".join(lines)]]
    lines = node.lines("    ") if kind == "DISTRIBUTED" else node.lines()
    if kind == "DISTRIBUTED":
        lines = ["Fragment 0 [SINGLE]"] + lines
    return "Query Plan", "varchar", [[line] for line in lines]


def options(sig, i):
    """(type, format, index after) of EXPLAIN's ( option, ... ) at i, or None
    without one; raises ValueError (the index at fault) on one it lacks."""
    if not (i < len(sig) and sig[i].text == "(" and i + 1 < len(sig) and word(sig[i + 1], "TYPE", "FORMAT")):
        return None
    kind, form = "LOGICAL", "TEXT"
    i += 1
    while True:
        if not word(sig[i] if i < len(sig) else None, "TYPE", "FORMAT") or i + 1 >= len(sig):
            raise ValueError(i)
        value = resulttypes.unquote(sig[i + 1]).upper()
        if value not in (TYPES if word(sig[i], "TYPE") else FORMATS):
            raise ValueError(i + 1)
        if word(sig[i], "TYPE"):
            kind = value
        else:
            form = value
        i += 2
        if i < len(sig) and sig[i].text == ",":
            i += 1
            continue
        if i < len(sig) and sig[i].text == ")":
            return kind, form, i + 1
        raise ValueError(i)
