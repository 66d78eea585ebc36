"""What a statement asks of information_schema that the emulator does not
hold, refused naming it before anything runs: a change to it (its tables
are the catalog's, read only), a table of it whose rows the emulator does
not compute (views, privileges and roles), and a column of tables or
columns that SELECT * leaves out (comment, extra_info, table_comment)."""
from .catalog import INFORMATION_COMPUTED, INFORMATION_HIDDEN, INFORMATION_SCHEMA
from .clauses import word
from .names import Names, chains
from .resulttypes import unquote

# The words of a statement that changes tables or schemas, and what it names after them.
_TARGETS = {"CREATE": ("TABLE", "SCHEMA", "DATABASE"), "DROP": ("TABLE", "SCHEMA", "DATABASE"),
            "ALTER": ("TABLE",), "INSERT": ("INTO",)}


def _parts(sig, i):
    parts = []
    while i < len(sig) and sig[i].kind in ("word", "qid", "bid"):
        parts.append(unquote(sig[i]).lower())
        if not (i + 1 < len(sig) and sig[i + 1].kind == "punct" and sig[i + 1].text == "."):
            break
        i += 2
    return parts


def write_fault(sig, database):
    """(index of the token, reason) of a CREATE, DROP, ALTER or INSERT of
    information_schema or of a table in it; None for another statement."""
    head = sig[0].text.upper() if sig and sig[0].kind == "word" else None
    i = 1
    if word(sig[i] if i < len(sig) else None, "EXTERNAL") and head == "CREATE":
        i += 1
    if head not in _TARGETS or i >= len(sig) or not word(sig[i], *_TARGETS[head]):
        return None
    kind = sig[i].text.upper()
    form = "INSERT" if head == "INSERT" else "%s %s" % (head, kind)
    i += 1
    for words in (("IF", "NOT", "EXISTS"), ("IF", "EXISTS")):
        if all(word(sig[i + k] if i + k < len(sig) else None, w) for k, w in enumerate(words)):
            i += len(words)
            break
    parts = _parts(sig, i)
    if not parts:
        return None
    schema = parts[-1] if kind in ("SCHEMA", "DATABASE") else parts[-2] if len(parts) >= 2 else database
    if schema != INFORMATION_SCHEMA:
        return None
    where = "" if kind in ("SCHEMA", "DATABASE") else "in "
    return i, "%s %sinformation_schema is not computed by the emulator" % (form, where)


def _has_column(table, name):
    return table is not None and any(c.name == name for c in table.all_columns())


def read_fault(sig, store, catalog, database):
    """(index of the token, reason) of what a statement reads of the
    catalog's information_schema that the emulator does not compute; None
    for none. database: the schema of its unqualified names."""
    read = []
    for table in Names(sig).tables:
        parts = [p.lower() for p in table.parts]
        schema = parts[-2] if len(parts) >= 2 else database
        if schema != INFORMATION_SCHEMA:
            read.append((schema, parts[-1]))
            continue
        if parts[-1] not in INFORMATION_COMPUTED:
            return table.lo, "information_schema.%s is not computed by the emulator" % parts[-1]
        read.append((schema, parts[-1]))
    # A name the statement gives a column of its own (x AS comment) is that column.
    aliases = {unquote(sig[k + 1]).lower() for k in range(len(sig) - 1)
               if word(sig[k], "AS") and sig[k + 1].kind in ("word", "qid", "bid")}
    hidden = {name: table for schema, table in read if schema == INFORMATION_SCHEMA
              for name in INFORMATION_HIDDEN.get(table, ()) if name not in aliases}
    for lo, hi, parts in chains(sig, 1):
        name = parts[-1].lower()
        if name in hidden and not any(_has_column(store.table(catalog, s, t), name) for s, t in read
                                      if s != INFORMATION_SCHEMA) and not (
                hi < len(sig) and sig[hi].kind == "punct" and sig[hi].text == "("):
            return hi - 1, "Column '%s' of information_schema.%s is not computed by the emulator" % (
                name, hidden[name])
    return None
