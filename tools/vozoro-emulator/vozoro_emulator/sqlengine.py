"""Runs the Vozoro SQL texts the driver sends on SQLite.

Vozoro's literal forms are translated for SQLite, SHOW/DESCRIBE/PREPARE/
EXECUTE and the table statements are answered from the catalog model, and
everything else goes to SQLite with the context database searched first,
once it passed the checks the service makes before it runs a statement:
its names (names.py: the tables of the query's catalog, the service's
functions, no parameter form of SQLite's) and its types (expressions.py).
A fault SQLite still finds fails in the service's words, at its position in
the statement sent.
CAST and EXTRACT run as functions of the emulator's own (SQLite's would
read a date as the number of its year), and every ORDER BY item sorts NULL
last, whatever its direction, as the service does.
"""
import bisect
import collections
import datetime
import decimal
import re
import sqlite3
import struct

from . import (clauses, datefields, ddl, expressions, functions, infoschema, plans, refusals, resulttypes, temporal,
               timezones, values)
from .catalog import CatalogError, Column, Table
from .names import Names, chains, cte_names, foreign_marker
from .scopes import Scopes

Token = collections.namedtuple("Token", "kind text pos")

_TOKEN = re.compile(r"""
 (?P<ws>\s+)
|(?P<comment>--[^\n]*|/\*.*?\*/)
|(?P<str>'(?:[^']|'')*')
|(?P<qid>"(?:[^"]|"")*")
|(?P<bid>`(?:[^`]|``)*`)
|(?P<num>(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?)
|(?P<word>[^\W\d]\w*)
|(?P<marker>\?)
|(?P<punct>.)
""", re.S | re.X)

# The bytes of a value of each fixed-width type, as DESCRIBE OUTPUT gives them
# (0 for the others).
_TYPE_SIZES = {"boolean": 1, "tinyint": 1, "smallint": 2, "int": 4, "integer": 4, "bigint": 8, "real": 4, "float": 4,
               "double": 8, "date": 4, "timestamp": 8}
# Brackets nested deeper than this SQLite's parser never takes (94 around
# one value, fewer around queries), nor the emulator's own reading of them.
MAX_DEPTH = 100
# The steps of one call of varith: SQLite passes a function 127 arguments at most.
RUN_STEPS = 30
# SQLite allows this many attached databases by default.
MAX_ATTACHED = 10
_INT_RANGES = {"TINYINT": 8, "SMALLINT": 16, "INTEGER": 32, "INT": 32, "BIGINT": 64}
_INTERVAL_UNITS = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"}
_DATE = re.compile(r"^\d{4}-\d{2}-\d{2}$")
_PROBE = re.compile(r"^\s*SELECT\s+\*\s+FROM\s+\((.*)\)\s+T\s+LIMIT\s+0\s*$", re.S | re.I)
# SQLite's words for the faults it finds, which the service words otherwise.
_SQLITE_FAULTS = [(re.compile(p), kind) for p, kind in (
    (r'^near "(.*)": syntax error$', "syntax"), (r'^unrecognized token: "(.*)"$', "token"),
    (r"^incomplete input$", "end"), (r"^no such table: (.*)$", "table"), (r"^no such column: (.*)$", "column"),
    (r"^no such function: (.*)$", "function"), (r"^wrong number of arguments to function (.*)\(\)$", "arguments"),
    (r"^ambiguous column name: (.*)$", "ambiguous"), (r"^access to (.*)\.ROWID is prohibited$", "rowid"),
    (r"^table (\S+) has (\d+) values for \d+ columns$", "aliases"),
    (r"^cannot join using column (.*) - column not present in both tables$", "using"),
    (r"^HAVING clause on a non-aggregate query$", "having"), (r"^integer overflow$", "overflow"),
    (r"^parser stack overflow$", "deep"), (r"^Expression tree is too large", "deep"))]
# The widest char(n) and varchar(n) a table's column takes.
_WIDEST = {"char": 255, "varchar": 65535}
_SIZED_TEXT = re.compile(r"\b(var)?char\s*\(\s*(\d+)\s*\)", re.I)
_PLAIN_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
_VALUES_COLUMN = re.compile(r"^column\d+$")
_REPEATED_NAME = re.compile(r"^(.+):\d+$", re.S)
# Values written as words, which give their column no name.
_UNNAMED_WORDS = {"null", "true", "false", "current_date", "current_time", "current_timestamp", "localtime",
                  "localtimestamp", "current_user", "current_catalog", "current_schema"}
_DENIED = {sqlite3.SQLITE_ATTACH, sqlite3.SQLITE_DETACH, sqlite3.SQLITE_PRAGMA}
_SCHEMA_TABLES = {"sqlite_master", "sqlite_temp_master", "sqlite_schema", "sqlite_temp_schema"}


class QueryFailure(Exception):
    """A query that ends FAILED; the text is the state-change reason."""


class EmulatorFault(QueryFailure):
    """A fault SQLite found that the emulator has no words of the service's
    for: the statement fails as the emulator's own fault, which the emulator
    counts as one (so that the test that met it fails), never in words a
    test could take for the service's."""


class Result:
    def __init__(self, columns, rows, label_row=True, update_count=None, kind="query"):
        self.columns = columns          # ColumnInfo objects
        self.rows = rows                # lists of texts (None for NULL)
        self.label_row = label_row
        self.update_count = update_count  # None for a row-producing statement
        self.kind = kind


def where(text, pos):
    line = text.count("\n", 0, pos) + 1
    column = pos - (text.rfind("\n", 0, pos) + 1) + 1
    return "line %d:%d" % (line, column)


def failure(code, text, pos, message):
    """A failure the service reports at a position of the statement."""
    return QueryFailure("%s: %s: %s" % (code, where(text, pos), message))


def syntax_error(text, pos, message):
    return failure("SYNTAX_ERROR", text, pos, message)


def internal_error(message):
    return QueryFailure("GENERIC_INTERNAL_ERROR: " + message)


def too_deep(text):
    """The service's refusal of a statement nested deeper than its parser goes."""
    return failure("SYNTAX_ERROR", text, 0, "statement is too large (stack overflow while parsing)")


def _depth(sig):
    """How deep the statement's brackets nest."""
    depth = deepest = 0
    for token in sig:
        if token.kind == "punct" and token.text in "([":
            depth += 1
            deepest = max(deepest, depth)
        elif token.kind == "punct" and token.text in ")]":
            depth -= 1
    return deepest


def tokenize(text):
    tokens = []
    for match in _TOKEN.finditer(text):
        kind = match.lastgroup
        token = Token(kind, match.group(), match.start())
        if kind == "punct" and token.text in "'\"`":
            raise syntax_error(text, token.pos, "unterminated quoted text")
        if token.text == "*" and tokens and tokens[-1].text == "/" and tokens[-1].pos + 1 == token.pos:
            # A block comment that never closes, which SQLite would read to
            # the end: the service's grammar stops where it opens.
            raise syntax_error(text, tokens[-1].pos, "mismatched input '/'")
        tokens.append(token)
    return tokens


def significant(tokens):
    return [t for t in tokens if t.kind not in ("ws", "comment")]


def unquote(token):
    if token.kind == "str":
        return token.text[1:-1].replace("''", "'")
    if token.kind == "bid":
        return token.text[1:-1].replace("``", "`")
    if token.kind == "qid":
        return token.text[1:-1].replace('""', '"')
    return token.text


def quote_name(name):
    return '"' + name.replace('"', '""') + '"'


def quote_text(text):
    return "'" + text.replace("'", "''") + "'"


def is_word(token, *words):
    return token is not None and token.kind == "word" and token.text.upper() in words


def folded_name(name):
    """A name as SQLite must be sent it: the service folds every name to
    lower case, SQLite only the ASCII letters (so "ÄPFEL" would miss the
    table äpfel). An ASCII name stays as written, for the label it gives."""
    return name if name.isascii() else name.lower()


def is_name(token):
    return token is not None and token.kind in ("word", "qid", "bid")


def split_top(tokens, separator=","):
    """Splits significant tokens at separators outside brackets."""
    parts, current, depth = [], [], 0
    for token in tokens:
        if token.kind == "punct" and token.text in "(<[":
            depth += 1
        elif token.kind == "punct" and token.text in ")>]":
            depth -= 1
        if depth == 0 and token.kind == "punct" and token.text == separator:
            parts.append(current)
            current = []
        else:
            current.append(token)
    parts.append(current)
    return parts


def _number_text(text):
    """A number as SQLite reads it after any operator: "x-" and "-1" must not make "--"."""
    return "(%s)" % text if text.startswith("-") else text


_DECIMAL_NUMBER = re.compile(r"^(?:\d+\.\d*|\.\d+|\d{19,})$")


def exact_value(sql):
    """A decimal as SQLite must hold it: its exact text, which decimal
    columns take as it is, compared by value (text affinity and the decimal
    collation), and which the decimal functions compute with."""
    return "(CAST(%s AS TEXT) COLLATE %s)" % (sql, values.DECIMAL_COLLATION)


def exact_text(text):
    return exact_value(quote_text(text))


def decimal_number(token):
    """The text of a bare number the service reads as a decimal (1.5, .5,
    an integer beyond the bigint range), or None."""
    if token.kind != "num" or not _DECIMAL_NUMBER.match(token.text):
        return None
    number = decimal.Decimal(token.text)
    if len(number.as_tuple().digits) > expressions.MAX_PRECISION or (
            "." not in token.text and -(1 << 63) <= number < (1 << 63)):
        return None
    return format(number, "f")


class _Literal:
    """Translates one typed literal (`DATE '...'` and the like) for SQLite."""

    def __init__(self, text):
        self.text = text

    def translate(self, keyword, token):
        value = unquote(token)
        kind = keyword.text.upper()
        bad = lambda: syntax_error(self.text, token.pos, "'%s' is not a valid %s literal" % (value, kind.lower()))
        if kind in _INT_RANGES:
            try:
                number = int(value.strip())
            except ValueError:
                raise bad()
            bits = _INT_RANGES[kind]
            if not -(1 << (bits - 1)) <= number < (1 << (bits - 1)):
                raise syntax_error(self.text, token.pos, "%s value out of range: %s" % (kind.lower(), value))
            return _number_text(str(number))
        if kind == "DECIMAL":
            try:
                number = decimal.Decimal(value.strip())
            except decimal.InvalidOperation:
                raise bad()
            if not number.is_finite():
                raise bad()
            return exact_text(format(number, "f"))
        if kind in ("REAL", "DOUBLE"):
            number = functions.parse_double(value)
            if number is None:
                raise QueryFailure("INVALID_LITERAL: %s: '%s' is not a valid %s literal"
                                   % (where(self.text, keyword.pos), value, kind.lower()))
            if kind == "REAL" and number == number:
                # A REAL is a 32-bit float: its shortest text reads back
                # as that float, not as the double nearest the text.
                try:
                    number = struct.unpack("<f", struct.pack("<f", number))[0]
                except OverflowError:
                    number = float("inf") if number > 0 else float("-inf")
            if number != number:
                return quote_text(functions.NAN_TEXT)
            if number in (float("inf"), float("-inf")):
                return "9e999" if number > 0 else "(-9e999)"
            return _number_text(repr(number))
        if kind == "DATE":
            try:
                if not _DATE.match(value):
                    raise ValueError(value)
                datetime.date.fromisoformat(value)
            except ValueError:
                raise bad()
            return quote_text(value)
        if kind in ("TIME", "TIMESTAMP"):
            # One text per value: 23:59:59.999 and 23:59:59.999000000 are equal.
            text = temporal.canonical(value, kind.lower())
            if text is None:
                raise bad()
            return quote_text(text)
        if kind == "VARBINARY":
            return "X'" + value.encode("utf-8").hex() + "'"
        return quote_text(value)  # INTERVAL, CHAR, VARCHAR


_LITERAL_KEYWORDS = set(_INT_RANGES) | {"DECIMAL", "REAL", "DOUBLE", "DATE", "TIME", "TIMESTAMP", "VARBINARY",
                                        "INTERVAL", "CHAR", "VARCHAR"}


_CAST_TYPES = {"boolean", "tinyint", "smallint", "integer", "int", "bigint", "real", "float", "double", "decimal",
               "varchar", "string", "char", "date", "time", "timestamp", "varbinary", "binary"}
_ORDER_ENDS = {"LIMIT", "OFFSET", "FETCH", "UNION", "EXCEPT", "INTERSECT", "ROWS", "RANGE", "GROUPS"}


def _order_item_ends(tokens):
    """Indices of the last token of every ORDER BY item that names no NULLS order."""
    sig = [i for i, t in enumerate(tokens) if t.kind not in ("ws", "comment")]
    ends = set()
    for n in range(len(sig) - 1):
        if not (is_word(tokens[sig[n]], "ORDER") and is_word(tokens[sig[n + 1]], "BY")):
            continue
        depth, last, nulls = 0, None, False
        for i in sig[n + 2:]:
            token = tokens[i]
            if token.kind == "punct" and token.text == ")" and depth == 0:
                break
            if depth == 0 and (token.text in (",", ";") or is_word(token, *_ORDER_ENDS)):
                if last is not None and not nulls:
                    ends.add(last)
                last, nulls = None, False
                if token.text == ",":
                    continue
                break
            if token.kind == "punct" and token.text == "(":
                depth += 1
            elif token.kind == "punct" and token.text == ")":
                depth -= 1
            nulls = nulls or (depth == 0 and is_word(token, "NULLS"))
            last = i
        if last is not None and not nulls:
            ends.add(last)
    return ends


def _closing(tokens, i, end):
    """The index of the ")" that closes the "(" at i, before end; None without one."""
    depth = 0
    for j in range(i, end):
        if tokens[j].kind == "punct" and tokens[j].text == "(":
            depth += 1
        elif tokens[j].kind == "punct" and tokens[j].text == ")":
            depth -= 1
            if depth == 0:
                return j
    return None


class _Rewrite:
    """Tokens [start, end) that SQLite must read written otherwise: piece()
    gives their text as one piece (an expression); without it, write(out)
    adds the pieces of a clause or a query."""

    def __init__(self, start, end, piece=None, write=None):
        self.start, self.end, self.piece, self.write = start, end, piece, write


class _Translator:
    def __init__(self, text, tokens, database_names, declared, dropped=frozenset(), user=None, session=(None, None)):
        self.text = text
        self.session = session
        self.tokens = tokens
        self.dropped = dropped
        self.database_names = database_names
        self.declared = declared
        self.user = user
        self.literal = _Literal(text)
        self.nulls_last = _order_item_ends(tokens)
        self.sig = significant(tokens)
        self.index = {t.pos: k for k, t in enumerate(tokens)}
        # start position -> the rewrites that start there, the widest first
        self.rewrites = {}
        # SQLite's name of a derived table's columns -> (alias, its position, the number of names)
        self.column_lists = {}
        self.layout = clauses.Layout(self.sig)
        self.add_clause_rewrites()
        self.add_widened(expressions.widened_nodes(self.sig, declared))
        writers = {"decimal": self.computed, "typed": self.typed_call, "floating": self.floating,
                   "form": self.service_form, "temporal": self.temporal,
                   "zoned": lambda node: timezones.written(self, node)}
        # id of each arithmetic node an emulator's function computes -> that function's step name.
        self.arithmetic = {}
        for kind, nodes in expressions.rewritten_nodes(self.sig, declared).items():
            for node in nodes:
                if node.kind == "binary" and kind in ("decimal", "floating"):
                    self.arithmetic[id(node)] = "f" if kind == "floating" else (
                        "i" if expressions.is_integer(node.vtype) else "d")
                self.add(node.lo, node.hi, piece=lambda node=node, write=writers[kind]: write(node))
        for rewrites in self.rewrites.values():
            rewrites.sort(key=lambda r: -r.end)

    def tok(self, k):
        """The token index of significant token k."""
        return self.index[self.sig[k].pos]

    def add(self, lo, hi, piece=None, write=None):
        """A rewrite of significant tokens [lo, hi)."""
        rewrite = _Rewrite(self.tok(lo), self.tok(hi - 1) + 1, piece, write)
        self.rewrites.setdefault(self.sig[lo].pos, []).append(rewrite)
        return rewrite

    def rewrite_at(self, token, end, skip=None):
        """The widest rewrite that starts at the token and ends by end (skip
        aside), or None."""
        for rewrite in self.rewrites.get(token.pos, ()):
            if rewrite is not skip and rewrite.end <= end:
                return rewrite
        return None

    def span(self, node):
        """The token range of a node."""
        return self.tok(node.lo), self.tok(node.hi - 1) + 1

    def sub(self, node):
        """A node's SQLite text inside a call of the emulator's."""
        return self.range(*self.span(node), nulls=False)

    def add_clause_rewrites(self):
        """The service's forms of queries and clauses that SQLite writes
        otherwise: OFFSET before LIMIT, LIMIT ALL and FETCH FIRST; a query in
        brackets as a query term; rows of VALUES without brackets; a derived
        table's column names; current_user."""
        layout, sig = self.layout, self.sig
        for tail in layout.tails():
            if tail.bound != "limit" or tail.offset is not None:
                self.add(tail.lo, tail.hi, write=lambda out, tail=tail: self.write_tail(out, tail))
        for lo, hi in layout.intersections():
            rewrite = self.add(lo, hi)
            rewrite.write = lambda out, lo=lo, rewrite=rewrite: (
                out.add("SELECT * FROM (", sig[lo].pos), self.emit(out, rewrite.start, rewrite.end, rewrite),
                out.add(")", sig[lo].pos))
        self.add_set_quantifiers()
        for k in refusals.signed_numbers(layout):
            # A constant to the service, which SQLite would take for a position.
            self.add(k, k + 1, piece=lambda text=sig[k].text: "(%s + 0)" % text)
        self.add_global_groups()
        for at in layout.bracketed_terms():
            rewrite = self.add(at, layout.close[at] + 1)
            rewrite.write = lambda out, at=at, rewrite=rewrite: (
                out.add("SELECT * FROM ", sig[at].pos), self.emit(out, rewrite.start, rewrite.end, rewrite))
        for at in range(len(sig)):
            if layout.value_query(at) == "scalar" and self.one_column(at) and \
                    self.tok(layout.close[at]) not in self.nulls_last:
                # A scalar sub-query of more rows than one fails as at the
                # service, where SQLite takes its first row (one that ends an
                # ORDER BY item, which sorts NULL last, aside).
                rewrite = self.add(at, layout.close[at] + 1)
                rewrite.write = lambda out, at=at, rewrite=rewrite: (
                    out.add("(SELECT vscalar(count(*), max(c)) FROM (SELECT NULL AS c WHERE 0 UNION ALL SELECT * FROM ",
                            sig[at].pos), self.emit(out, rewrite.start, rewrite.end, rewrite), out.add("))", sig[at].pos))
        for lo, hi in layout.values_rows():
            if not (sig[lo].text == "(" and layout.close.get(lo) == hi - 1):
                rewrite = self.add(lo, hi)
                rewrite.write = lambda out, lo=lo, hi=hi, rewrite=rewrite: (
                    out.add("(", sig[lo].pos), self.emit(out, rewrite.start, rewrite.end, rewrite),
                    out.add(")", sig[hi - 1].pos))
        for relations in layout.from_clauses():
            for relation in relations:
                if relation.columns is not None and relation.kind in ("table", "query"):
                    self.add(relation.lo, relation.columns[1] + 1,
                             write=lambda out, relation=relation: self.write_column_list(out, relation))
        scopes = getattr(self.declared, "scopes", None)
        for k, token in enumerate(sig):
            if token.text == "*" and token.kind == "punct" and layout.clause[k] == "select" and (
                    layout.word(k - 1, "SELECT", "DISTINCT", "ALL") or layout.punct(k - 1, ",")) and (
                    k + 1 == len(sig) or layout.punct(k + 1, ",") or layout.word(k + 1, "FROM")) and scopes:
                # A * over a USING join: its columns as the service lists them.
                joined = scopes.star_text(token)
                if joined is not None:
                    self.add(k, k + 1, piece=lambda joined=joined: joined)
        now = datetime.datetime.now(datetime.timezone.utc)
        session = {"CURRENT_USER": self.user, "CURRENT_CATALOG": self.session[0], "CURRENT_SCHEMA": self.session[1],
                   "LOCALTIMESTAMP": now.strftime("%Y-%m-%d %H:%M:%S.") + "%03d" % (now.microsecond // 1000),
                   "LOCALTIME": now.strftime("%H:%M:%S.") + "%03d" % (now.microsecond // 1000)}
        for k, token in enumerate(sig):
            if is_word(token, *session) and session[token.text.upper()] is not None \
                    and not layout.punct(k + 1, "(") and not layout.punct(k - 1, "."):
                self.add(k, k + 1, piece=lambda value=session[token.text.upper()]: quote_text(value))
        for k, token in enumerate(sig):
            if is_word(token, "NOW") and layout.punct(k + 1, "(") and layout.punct(k + 2, ")") \
                    and not layout.punct(k - 1, "."):
                # now() is the statement's current_timestamp, to the digit.
                self.add(k, k + 3, piece=lambda: "CURRENT_TIMESTAMP")

    def add_set_quantifiers(self):
        """UNION, INTERSECT and EXCEPT take DISTINCT, SQLite's reading of them
        bare; and INTERSECT ALL and EXCEPT ALL of two terms keep a row as
        often as it stands in both, or more often in the first than in the
        second: each term's rows are numbered within their equals, and the
        numbered rows are intersected or taken apart."""
        layout, sig = self.layout, self.sig
        for start, end in layout.query_spans():
            operators = [k for k in layout.own(start, end) if layout.word(k, *clauses.SET_OPERATORS)]
            multiset = []
            for k in operators:
                if layout.word(k + 1, "DISTINCT"):
                    self.add(k + 1, k + 2, piece=lambda: "")
                elif layout.word(k, "INTERSECT", "EXCEPT") and layout.word(k + 1, "ALL"):
                    multiset.append(k)
            if not multiset:
                continue
            k = multiset[0]
            # The first term: a query in brackets just before the operator, else
            # the query from its own SELECT (after an INSERT's, a CREATE TABLE
            # AS's or a WITH's words).
            own = list(layout.own(start, k))
            start = own[-1] if own and layout.punct(own[-1], "(") and layout.opens_query(own[-1]) else next(
                (j for j in reversed(own) if layout.word(j, "SELECT")), start)
            hi = next((j for j in layout.own(k + 2, end) if layout.word(j, "OFFSET", "LIMIT", "FETCH")
                       or (layout.word(j, "ORDER") and layout.word(j + 1, "BY")) or layout.punct(j, ";")), end)
            columns = expressions.query_columns(sig[start:k], self.declared)
            if len(operators) != 1 or not (layout.word(start, "SELECT") or layout.punct(start, "(")) \
                    or not columns or hi <= k + 2:
                raise failure("NOT_SUPPORTED", self.text, sig[k].pos, "%s ALL beside another set operation or of "
                              "columns not known is not computed by the emulator" % sig[k].text.upper())
            rewrite = self.add(start, hi)
            rewrite.write = lambda out, start=start, k=k, hi=hi, columns=columns, rewrite=rewrite: \
                self.write_multiset(out, start, k, hi, columns, rewrite)

    def add_global_groups(self):
        """A query that aggregates in its HAVING alone (SELECT 1 FROM t
        HAVING count(*) > 1) is one group, as at the service; SQLite takes a
        query for one that aggregates only by its select list, where the
        first item so carries an aggregate of no effect."""
        layout, sig = self.layout, self.sig
        for s, token in enumerate(sig):
            if not is_word(token, "SELECT"):
                continue
            spec = []
            for j in layout.own(s + 1, layout.end_of(s)):
                if layout.word(j, *clauses.SET_OPERATORS):
                    break
                spec.append(j)
            if not any(layout.word(j, "HAVING") for j in spec) or any(
                    layout.word(j, "GROUP") and layout.word(j + 1, "BY") for j in spec):
                continue
            first = s + 2 if layout.word(s + 1, "DISTINCT", "ALL") else s + 1
            node, _ = expressions.parse_at(sig, self.declared, first)
            stop = next(j for j in spec if layout.word(j, "FROM", "WHERE", "HAVING"))
            items = [expressions.parse_at(sig, self.declared, j + 1)[0] for j in spec
                     if first <= j < stop and layout.punct(j, ",")]
            if node is None or any(item is not None and refusals.aggregating(item) for item in [node] + items):
                continue
            rewrite = self.add(node.lo, node.hi)
            rewrite.piece = lambda node=node, rewrite=rewrite: "(CASE WHEN count(*) IS NULL THEN NULL ELSE %s END)" % (
                self.range(*self.span(node), skip=rewrite, nulls=False))

    def write_multiset(self, out, start, k, hi, columns, rewrite):
        names = ["_vz_c%d" % n for n in range(len(columns))]
        labels = [quote_name(name if name else "_col%d" % n) for n, (name, _) in enumerate(columns)]
        numbered = "SELECT *, row_number() OVER (PARTITION BY %s) FROM (SELECT %s WHERE 0 UNION ALL " % (
            ", ".join(names), ", ".join("NULL AS " + name for name in names))
        pos = self.sig[start].pos
        out.add("SELECT %s FROM (%s" % (", ".join("%s AS %s" % pair for pair in zip(names, labels)), numbered), pos)
        self.emit(out, rewrite.start, self.tok(k), rewrite)
        out.add(") %s %s" % (self.sig[k].text.upper(), numbered), self.sig[k].pos)
        self.emit(out, self.tok(k + 2), rewrite.end)
        out.add("))", self.sig[hi - 1].pos)

    def one_column(self, at):
        """Whether the query in the brackets at significant index at has one column."""
        columns = expressions.query_columns(self.sig[at + 1:self.layout.close[at]], self.declared or {})
        return columns is not None and len(columns) == 1

    def write_tail(self, out, tail):
        sig = self.sig
        out.add("LIMIT ", sig[tail.lo].pos)
        if tail.count is not None:
            self.emit(out, self.tok(tail.count), self.tok(tail.count) + 1)
        else:
            # FETCH FIRST ROW ONLY is one row; LIMIT ALL and an OFFSET alone, every row.
            out.add("1" if tail.bound == "fetch" else "-1", sig[tail.lo].pos)
        if tail.offset is not None:
            out.add(" OFFSET ", sig[tail.offset].pos)
            self.emit(out, self.tok(tail.offset), self.tok(tail.offset) + 1)

    def write_column_list(self, out, relation):
        """(query) AS d (x, y) as SQLite takes it: a common table expression
        of those column names, read whole under the alias."""
        sig, (opening, closing) = self.sig, relation.columns
        name = "_vz_columns_%d" % (len(self.column_lists) + 1)
        count = sum(1 for k in self.layout.own(opening + 1, closing) if sig[k].text != ",")
        self.column_lists[name] = (unquote(sig[relation.alias]).lower(), sig[relation.lo].pos, count)
        out.add("(WITH %s(" % name, sig[relation.lo].pos)
        self.emit(out, self.tok(opening) + 1, self.tok(closing))
        out.add(") AS (", sig[opening].pos)
        if relation.kind == "query":
            self.emit(out, self.tok(relation.lo) + 1, self.tok(relation.primary_end - 1))
        else:
            out.add("SELECT * FROM ", sig[relation.lo].pos)
            self.emit(out, self.tok(relation.lo), self.tok(relation.primary_end - 1) + 1)
        out.add(") SELECT * FROM %s) AS " % name, sig[relation.alias].pos)
        self.emit(out, self.tok(relation.alias), self.tok(relation.alias) + 1)

    def service_form(self, node):
        """A comparison with ANY, SOME or ALL of a sub-query, if(), ARRAY[...]
        or reverse() of an array, as SQLite computes it."""
        if node.kind == "array":
            return "varray(%s)" % ", ".join(self.sub(kid) for kid in node.kids)
        if node.kind == "call" and node.op == "REVERSE":
            return "varray_reverse(%s)" % self.sub(node.kids[0])
        if node.kind == "call" and node.op == "REPLACE":
            return "replace(%s, %s, '')" % (self.sub(node.kids[0]), self.sub(node.kids[1]))
        if node.kind == "call":
            kids = [self.sub(kid) for kid in node.kids]
            return "(CASE WHEN %s THEN %s ELSE %s END)" % (kids[0], kids[1], kids[2] if len(kids) > 2 else "NULL")
        left = self.sub(node.kids[0])
        lo, hi = node.extra["query"]
        query = self.range(self.tok(lo), self.tok(hi - 1) + 1)
        op = "<>" if node.op == "!=" else node.op
        every = node.extra["quantifier"] == "ALL"
        if (op, every) in (("=", False), ("<>", True)):
            return "((%s) %sIN (%s))" % (left, "NOT " if every else "", query)
        # Three-valued: ANY is true where one row compares true, ALL false
        # where one compares false; else NULL where one compares NULL.
        name = "_vz_rows_%d" % node.lo
        test = "(%s) %s %s.c" % (left, op, name)
        decided, other = ("0", "1") if every else ("1", "0")
        return ("(WITH %s(c) AS (%s) SELECT CASE WHEN %s(%s) = %s THEN %s WHEN count(*) > count(%s) THEN NULL "
                "ELSE %s END FROM %s)" % (name, query, "min" if every else "max", test, decided, decided, test,
                                          other, name))

    def add_widened(self, nodes):
        """Each node (typed date) as the time stamp it is where it meets one:
        taken before the other rewrites of its tokens (a scalar sub-query's,
        a call's), which then write its text inside."""
        spans = set()
        for node, name in nodes:
            if (node.lo, node.hi) not in spans:
                spans.add((node.lo, node.hi))
                rewrite = self.add(node.lo, node.hi)
                listed = self.rewrites[self.sig[node.lo].pos]
                listed.insert(0, listed.pop())
                # A select item keeps the column name it gave.
                alias = " AS " + quote_name(folded_name(unquote(name))) if name is not None else ""
                rewrite.piece = lambda node=node, rewrite=rewrite, listed=listed, alias=alias: \
                    "vtimestamp(%s)%s" % (self.without(rewrite, listed, node), alias)

    def without(self, rewrite, listed, node):
        """The node's text, written without the rewrite (listed among those of its first token)."""
        at = listed.index(rewrite)
        listed.pop(at)
        try:
            return self.range(*self.span(node), nulls=False)
        finally:
            listed.insert(at, rewrite)

    def temporal(self, node):
        """An INTERVAL literal, or arithmetic, negation or a comparison of
        dates, times and intervals, as the emulator's functions compute them."""
        if node.kind == "literal":
            sig = self.sig
            units = [t.text for t in sig[node.lo + 2:node.hi] if not is_word(t, "TO")]
            if not units or is_word(sig[node.hi - 1], "TO"):
                # An interval names its field, and the one it runs to after TO.
                pos = sig[node.hi].pos if node.hi < len(sig) else len(self.text)
                raise syntax_error(self.text, pos, "mismatched input '%s'. Expecting: 'DAY', 'HOUR', 'MINUTE', "
                                   "'MONTH', 'SECOND', 'YEAR'" % (sig[node.hi].text if node.hi < len(sig) else "<EOF>"))
            value = unquote(sig[node.lo + 1])
            text = temporal.interval_literal(value, units[0], units[-1]) if len(units) <= 2 else None
            if text is None:
                raise failure("INVALID_LITERAL", self.text, sig[node.lo].pos,
                              "'%s' is not a valid INTERVAL literal" % value)
            piece = quote_text(text)
        elif node.kind == "unary":
            piece = "vtnegate(%s)" % self.sub(node.kids[0])
        elif node.kind == "compare":
            kids = [self.sub(kid) for kid in node.kids]
            return "(vtinterval(%s) %s vtinterval(%s))" % (kids[0], "<>" if node.op == "!=" else node.op, kids[1])
        else:
            piece = "vtarith('%s', %s, %s, %s, %s)" % (
                node.op, self.sub(node.kids[0]), self.sub(node.kids[1]), quote_text(node.kids[0].vtype or ""),
                quote_text(node.kids[1].vtype or ""))
        # An interval sorts, and min and max take it, by its length, also
        # where a query around it names its column.
        return "(%s COLLATE %s)" % (piece, values.INTERVAL_COLLATION) if expressions.is_interval(node.vtype) else piece

    def typed_call(self, node):
        """round, truncate, sign or date of a value of a known type, by the emulator's functions."""
        kids = [self.sub(kid) for kid in node.kids]
        if node.op == "DATE":
            return "vcast(%s, 'date', %s)" % (kids[0], quote_text(node.kids[0].vtype or ""))
        if node.op == "SIGN":
            kids.append("0")
        return "vnumeric('%s', %s, %s, %s)" % (node.op.lower(), kids[0], kids[1] if len(kids) > 1 else "0",
                                               quote_text(node.vtype))

    def floating(self, node):
        """A node of doubles as the emulator's IEEE functions compute it."""
        # An operand in parentheses is one like any other; only IN's list is written item by item.
        kids = [self.sub(kid) for kid in (node.kids[:1] if node.kind == "logic" else node.kids)]
        if expressions.ieee_call(node):
            return "vfmath('%s', %s, %s)" % (node.op.lower(), quote_text(node.vtype), ", ".join(kids))
        if node.kind == "binary":
            return self.arithmetic_run(node) or "vfarith('%s', %s, %s, %s)" % (node.op, kids[0], kids[1],
                                                                             quote_text(node.vtype))
        if node.kind == "compare":
            return "vfcompare('%s', %s, %s)" % (node.op, kids[0], kids[1])
        if node.kind == "unary":
            return "vfnegate(%s)" % kids[0]
        if node.kind == "logic":
            negated = is_word(self.sig[node.kids[0].hi], "NOT")
            tests = " OR ".join("vfcompare('=', %s, %s)" % (kids[0], self.sub(item)) for item in node.kids[1].kids)
            return "(%s(%s))" % ("NOT " if negated else "", tests)
        distinct = "DISTINCT " if node.extra["distinct"] else ""
        return "vf%s(%s%s)%s" % (node.op.lower(), distinct, kids[0], self.call_filter(node))

    def arithmetic_run(self, node):
        """The arithmetic node and those down its left operands that the
        emulator computes (a + b - c, (a * b) + c) as calls of varith, each
        of RUN_STEPS steps at most; None for a node alone, written as one
        call. SQLite's parser takes some twenty nested calls, far fewer than
        the service's grammar takes operators."""
        steps = [node]
        while True:
            left = steps[-1].kids[0]
            while left.kind == "paren":
                left = left.kids[0]
            if id(left) not in self.arithmetic:
                break
            steps.append(left)
        if len(steps) == 1:
            return None
        text = self.sub(steps[-1].kids[0])
        steps.reverse()
        for at in range(0, len(steps), RUN_STEPS):
            text = "varith(%s, %s)" % (text, ", ".join("'%s', '%s', %s, %s" % (
                self.arithmetic[id(step)], step.op, self.sub(step.kids[1]), quote_text(step.vtype or ""))
                for step in steps[at:at + RUN_STEPS]))
        return text

    def call_filter(self, node):
        """The FILTER (WHERE ...) of an aggregate's call node, as SQLite reads it; "" without one."""
        close = self.layout.close.get(node.lo + 1)
        if close is None or close + 1 >= node.hi:
            return ""
        return " " + self.range(self.tok(close + 1), self.tok(node.hi - 1) + 1)

    def computed(self, node):
        """A decimal node as the emulator's exact functions compute it."""
        sub = self.sub
        wrap = exact_value
        kids = node.kids
        vtype = quote_text(node.vtype or "")
        run = self.arithmetic_run(node) if node.kind == "binary" else None
        if run is not None:
            return run if expressions.is_integer(node.vtype) else wrap(run)
        if node.kind == "binary" and expressions.is_integer(node.vtype):
            return "viarith('%s', %s, %s, %s)" % (node.op, sub(kids[0]), sub(kids[1]), vtype)
        if node.kind == "binary":
            return wrap("vdarith('%s', %s, %s, %s)" % (node.op, sub(kids[0]), sub(kids[1]), vtype))
        if node.kind == "compare":
            return "(vdcompare(%s, %s) %s 0)" % (sub(kids[0]), sub(kids[1]), "<>" if node.op == "!=" else node.op)
        single = kids[0].hi == kids[0].lo + 1 and self.sig[kids[0].lo].kind == "num"
        if node.kind == "unary" and expressions.is_integer(node.vtype):
            # A negative integer literal is one value (-2147483648 is an integer).
            return "(-%s)" % self.sig[kids[0].lo].text if single else "vinegate(%s, %s)" % (sub(kids[0]), vtype)
        if node.kind == "unary":
            literal = decimal_number(self.sig[kids[0].lo]) if single else None
            return exact_text("-" + literal) if literal is not None else wrap("vdnegate(%s)" % sub(kids[0]))
        if node.op == "ABS":
            return "viabs(%s, %s)" % (sub(kids[0]), vtype)
        if node.op == "TYPEOF":
            known = expressions.typeof_name(kids[0])
            if known and refusals.aggregating(kids[0]):
                # The aggregate stays in the text, so that SQLite aggregates the query as the service does.
                return "(CASE WHEN (%s) IS NULL THEN %s ELSE %s END)" % ((sub(kids[0]),)
                                                                        + (quote_text(functions.type_name(known)),) * 2)
            return quote_text(functions.type_name(known)) if known else "vtypeof(%s)" % sub(kids[0])
        if node.op == "ROUND":
            return wrap("vdroundto(%s, %s, %s)" % (sub(kids[0]), sub(kids[1]) if len(kids) > 1 else "0", vtype))
        if node.op in ("CEIL", "CEILING", "FLOOR"):
            return wrap("vdceil(%s, %d)" % (sub(kids[0]), node.op != "FLOOR"))
        distinct = "DISTINCT " if node.extra["distinct"] else ""
        if node.op == "SUM":
            return wrap("vdsum(%s%s)%s" % (distinct, sub(kids[0]), self.call_filter(node)))
        return wrap("vdround(vdavg(%s%s)%s, %d)" % (distinct, sub(kids[0]), self.call_filter(node),
                                                    values.decimal_digits(node.vtype)[1]))

    def next_significant(self, i, end):
        while i < end and self.tokens[i].kind in ("ws", "comment"):
            i += 1
        return i

    def special_call(self, token, i, end):
        """CAST( x AS type ), TRY_CAST( x AS type ), EXTRACT( field FROM x ) or
        POSITION( x IN y ) at i: (text, next index), or None."""
        if not is_word(token, "CAST", "TRY_CAST", "EXTRACT", "POSITION", "TRIM"):
            return None
        open_at = self.next_significant(i + 1, end)
        if open_at >= end or self.tokens[open_at].text != "(":
            return None
        close = _closing(self.tokens, open_at, end)
        if close is None:
            return None
        inner = [k for k in range(open_at + 1, close) if self.tokens[k].kind not in ("ws", "comment")]
        if is_word(token, "TRIM"):
            return self.trim_call(inner, close)
        if is_word(token, "POSITION"):
            at = self.top_level_word(inner, "IN")
            if at is None:
                return None
            return "strpos(%s, %s)" % (self.range(at + 1, close), self.range(open_at + 1, at)), close + 1
        if is_word(token, "EXTRACT"):
            if len(inner) < 3 or self.tokens[inner[0]].kind != "word" or not is_word(self.tokens[inner[1]], "FROM"):
                return None
            return ("vextract(%s, %s)" % (quote_text(self.tokens[inner[0]].text),
                                          self.range(inner[1] + 1, close)), close + 1)
        at = self.top_level_word(inner, "AS")
        if at is None:
            return None
        target = " ".join("".join(t.text for t in self.tokens[at + 1:close]).lower().split())
        if values.base_name(target) == "double precision":
            target = "double"
        if values.base_name(target) not in _CAST_TYPES or "with time zone" in target:
            # SQLite would read the name as one of its own kinds (json as a number, ipaddress '1.2.3.4' as 1.2).
            raise failure("NOT_SUPPORTED", self.text, token.pos, "CAST to %s is not computed by the emulator" % target)
        source = expressions.expression_type(significant(self.tokens[open_at + 1:at]), self.declared) or ""
        return ("%s(%s, %s, %s)" % ("vtrycast" if is_word(token, "TRY_CAST") else "vcast",
                                    self.range(open_at + 1, at), quote_text(target), quote_text(source)), close + 1)

    def trim_call(self, inner, close):
        """trim([BOTH | LEADING | TRAILING] [characters] FROM text) as SQLite's
        trim, ltrim or rtrim of the text; None for trim(text [, characters])."""
        at = self.top_level_word(inner, "FROM")
        if at is None:
            return None
        side = self.tokens[inner[0]]
        name = {"LEADING": "ltrim", "TRAILING": "rtrim"}.get(side.text.upper(), "trim") if side.kind == "word" else "trim"
        first = inner[1] if is_word(side, "BOTH", "LEADING", "TRAILING") else inner[0]
        text = self.range(at + 1, close)
        if first == at:
            return "%s(%s)" % (name, text), close + 1
        return "%s(%s, %s)" % (name, text, self.range(first, at)), close + 1

    def top_level_word(self, indices, word):
        """The last of the token indices that is the word outside brackets, or None."""
        depth, at = 0, None
        for k in indices:
            if self.tokens[k].text == "(":
                depth += 1
            elif self.tokens[k].text == ")":
                depth -= 1
            elif depth == 0 and is_word(self.tokens[k], word):
                at = k
        return at

    def range(self, start, end, origins=None, skip=None, nulls=True):
        """The SQLite text of tokens [start, end); origins, when given, gets
        (offset in that text, position in the statement) of each piece. skip:
        a rewrite of the first token not to take again (the one whose own
        text this is); nulls: whether an ORDER BY item that ends here sorts
        NULL last (not inside a call that computes it)."""
        out = _Pieces(origins)
        self.emit(out, start, end, skip, nulls)
        return out.text()

    def emit(self, out, start, end, skip=None, nulls=True):
        i = start
        while i < end:
            token = self.tokens[i]
            if token.pos in self.dropped:
                i += 1
                continue
            nxt = self.next_significant(i + 1, end)
            following = self.tokens[nxt] if nxt < end else None
            checked = None
            rewrite = self.rewrite_at(token, end, skip if i == start else None)
            number = decimal_number(token)
            if rewrite is not None:
                if rewrite.piece is None:
                    # Written from pieces of its own, each of which sorts as it should.
                    rewrite.write(out)
                    i = rewrite.end
                    continue
                piece = rewrite.piece()
                after = rewrite.end
                checked = [after - 1]
            elif number is not None:
                piece = exact_text(number)
                after = i + 1
            elif token.kind == "word" and token.text.upper() in _LITERAL_KEYWORDS and following is not None \
                    and following.kind == "str":
                piece = self.literal.translate(token, following)
                after = nxt + 1
                if token.text.upper() == "INTERVAL":
                    after = _skip_interval_units(self.tokens, after)
            elif token.kind == "marker":
                raise syntax_error(self.text, token.pos, "Incorrect number of parameters: the statement has a "
                                                         "parameter marker and no value for it")
            else:
                call = self.special_call(token, i, end)
                if call is not None:
                    piece = call[0]
                    after = call[1]
                    # What lies inside was translated, NULLS LAST included.
                    checked = [after - 1]
                elif token.kind in ("qid", "bid"):
                    # SQLite reads a double-quoted name it cannot resolve as
                    # a text; a name in backticks it reads as a name only.
                    piece = "`" + folded_name(unquote(token)).replace("`", "``") + "`"
                    after = i + 1
                elif token.kind == "word" and i + 1 < len(self.tokens) and self.tokens[i + 1].text == "." \
                        and token.text.lower() in self.database_names:
                    # Database names such as "default" are SQL keywords.
                    piece = quote_name(token.text.lower())
                    after = i + 1
                else:
                    piece = folded_name(token.text) if token.kind == "word" else token.text
                    after = i + 1
            if nulls and any(k in self.nulls_last for k in (checked if checked is not None else range(i, after))):
                piece += " NULLS LAST"
            out.add(piece, token.pos)
            i = after


class _Pieces:
    """SQLite's text as it is written, with where each piece came from."""

    def __init__(self, origins=None):
        self.parts = []
        self.length = 0
        self.origins = origins

    def add(self, piece, pos):
        if self.origins is not None:
            self.origins.append((self.length, pos))
        self.parts.append(piece)
        self.length += len(piece)

    def text(self):
        return "".join(self.parts)


class Translated(str):
    """The SQLite text of a statement, which knows where each of its pieces
    stands in the statement sent, for the position of a fault SQLite finds."""

    def __new__(cls, text, origins, column_lists=None):
        translated = super().__new__(cls, text)
        translated.origins = origins
        translated.column_lists = column_lists or {}
        return translated

    def origin(self, offset):
        """The statement's position of the piece that holds offset."""
        at = bisect.bisect_right(self.origins, (offset, float("inf"))) - 1
        return self.origins[at][1] if at >= 0 else 0


def translate(text, tokens, database_names, declared=None, dropped=frozenset(), user=None, session=(None, None)):
    """The SQLite text of a Vozoro statement without the tokens at the
    positions dropped (current_user the user's name, current_catalog and
    current_schema those of session); raises on a leftover
    marker, and on a text compared with, computed with or brought to one
    type with a typed value, which SQLite would coerce."""
    declared = declared or {}
    sig = significant(tokens)
    # Which table's column a name is the check cannot tell: it leaves it be.
    checked = declared.checked() if isinstance(declared, expressions.Declared) else declared
    mismatch = (expressions.type_mismatch(sig, checked) or expressions.branch_mismatch(sig, checked)
                or expressions.set_operation_mismatch(sig, checked))
    if mismatch is not None:
        at, reason = mismatch
        raise QueryFailure("TYPE_MISMATCH: %s: %s" % (where(text, sig[at].pos), reason))
    fault = (expressions.temporal_fault(sig, checked) or datefields.field_fault(sig, checked)
             or timezones.zone_fault(sig, checked))
    if fault is not None:
        code, at, reason = fault
        raise failure(code, text, sig[at].pos, reason)
    origins = []
    translator = _Translator(text, tokens, database_names, declared, dropped, user, session)
    return Translated(translator.range(0, len(tokens), origins), origins, translator.column_lists)


def _skip_interval_units(tokens, i):
    j = i
    for _ in range(3):
        k = j
        while k < len(tokens) and tokens[k].kind in ("ws", "comment"):
            k += 1
        if k < len(tokens) and (is_word(tokens[k], *_INTERVAL_UNITS) or is_word(tokens[k], "TO")):
            j = k + 1
        else:
            break
    return j


def _enclosing(sig):
    """The positions of the parentheses around the whole of a statement,
    which SQLite does not take: "(SELECT id FROM orders)"."""
    out, lo, hi = set(), 0, len(sig)
    while hi - lo >= 2 and sig[lo].text == "(" and _closing(sig, lo, hi) == hi - 1:
        out.update((sig[lo].pos, sig[hi - 1].pos))
        lo, hi = lo + 1, hi - 1
    return frozenset(out)


class SqlEngine:
    """Runs statements against the catalog store; callers hold the emulator lock."""

    def __init__(self, store, prepared, describe_form, fault=None):
        self.store = store
        self.prepared = prepared            # (work group, name) -> text
        self.describe_form = describe_form  # callable: "tab" or "cell"
        self.fault = fault or (lambda text: None)   # counts a fault of the emulator's own

    def run(self, text, catalog, database, workgroup, user=None):
        """Runs one statement; user: the name current_user answers."""
        nul = text.find("\x00")
        if nul >= 0:
            raise syntax_error(text, nul, "the statement holds a NUL character")
        tokens = tokenize(text)
        sig = significant(tokens)
        if not sig:
            raise syntax_error(text, 0, "mismatched input '<EOF>'")
        if _depth(sig) > MAX_DEPTH:
            raise too_deep(text)
        head = sig[0].text.upper() if sig[0].kind == "word" else sig[0].text
        context = _Context(self, text, tokens, sig, catalog, database or "default", workgroup, user)
        handler = {
            "SELECT": context.query, "WITH": context.query, "VALUES": context.query, "(": context.bracketed,
            "EXPLAIN": context.explain, "SHOW": context.show, "DESCRIBE": context.describe,
            "DESC": context.describe, "PREPARE": context.prepare, "EXECUTE": context.execute,
            "DEALLOCATE": context.deallocate, "CREATE": context.create, "INSERT": context.insert,
            "DROP": context.drop, "ALTER": context.alter, "MSCK": context.not_computed,
        }.get(head)
        if handler is None:
            raise syntax_error(text, sig[0].pos, "mismatched input '%s'" % sig[0].text)
        written = infoschema.write_fault(sig, context.database)
        if written is not None:
            raise failure("NOT_SUPPORTED", text, sig[written[0]].pos, written[1])
        try:
            return handler()
        except sqlite3.Error as error:
            if context.failures:
                # A function of the emulator's refused a value: its reason.
                raise QueryFailure(context.failures[-1]) from None
            raise context.sqlite_failure(error) from None
        except RecursionError:
            # Nested deeper than the emulator's own reading of it goes.
            raise too_deep(text) from None
        except CatalogError as error:
            raise internal_error(str(error))
        except EmulatorFault as fault:
            self.fault("statement %r: %s\n" % (text if len(text) < 200 else text[:200] + "...", fault))
            raise


def _sqlite_fault(message):
    """(kind, what SQLite names: the name or token, and any numbers) of a
    fault in SQLite's words; (None, ("",)) for another."""
    for pattern, kind in _SQLITE_FAULTS:
        match = pattern.match(message)
        if match:
            return kind, match.groups() or ("",)
    return None, ("",)


def _stored_as(column):
    """The SET item that turns an inserted cell into what the column keeps, or None."""
    name = quote_name(column.name)
    base = values.base_name(column.type)
    if base == "decimal":
        return "%s = vdecimal(%s, %d, %d)" % ((name, name) + values.decimal_digits(column.type))
    if base == "boolean":
        return "%s = vboolean(%s)" % (name, name)
    if base in ("real", "float"):
        return "%s = vreal(%s)" % (name, name)
    if expressions.is_integer(column.type):
        return "%s = vinteger(%s, %s)" % (name, name, quote_text(functions.type_name(column.type)))
    if base in ("date", "timestamp"):
        # A date stored in a time stamp is that day at midnight.
        return "%s = vcast(%s, '%s', '')" % (name, name, base)
    length = values.text_length(column.type)
    if length is not None:
        return "%s = vtext(%s, %d, %d)" % (name, name, length, base == "char")
    return None


def _too_wide(vtype):
    """The service's refusal of a column type of a char or varchar of no character, a char
    past 255, or a varchar past 65,535 characters, or None."""
    for match in _SIZED_TEXT.finditer(vtype):
        kind = "varchar" if match.group(1) else "char"
        if int(match.group(2)) > _WIDEST[kind] or int(match.group(2)) < 1:
            shown = functions.type_name(vtype)
            if kind == "char":
                return "NOT_SUPPORTED: Unsupported Hive type: %s. Supported CHAR types: CHAR(1)..CHAR(255)." % shown
            return "NOT_SUPPORTED: Unsupported Hive type: %s. Supported VARCHAR types: VARCHAR(<=65535), VARCHAR." \
                % shown
    return None


def _unstorable(vtype):
    """The service's refusal of a table column of an interval or a type with a time zone, which no table
    stores, or None."""
    if expressions.is_interval(vtype) or vtype.strip().lower().endswith("with time zone"):
        return "NOT_SUPPORTED: Unsupported Hive type: %s" % vtype
    return None


_LINE_COLUMN = re.compile(r"\bline (\d+):(\d+)")


def _placed_in_body(error, body, body_tokens, literals):
    """A failure of an EXECUTE's statement with its position moved from the
    text run (its markers replaced by their values) back onto the prepared
    text, as the service reports it: a position inside a value names its
    marker."""
    message = str(error)
    match = _LINE_COLUMN.search(message)
    if match is None or not literals:
        return error
    pieces, values_iter = [], iter(literals)
    for token in body_tokens:
        pieces.append((next(values_iter) if token.kind == "marker" else token.text, token))
    run_text = "".join(piece for piece, _ in pieces)
    at = 0
    for _ in range(int(match.group(1)) - 1):
        at = run_text.find("\n", at) + 1
    at += int(match.group(2)) - 1
    pos, start = len(body), 0
    for piece, token in pieces:
        if start <= at < start + len(piece):
            pos = token.pos if token.kind == "marker" else token.pos + at - start
            break
        start += len(piece)
    return type(error)(message[:match.start()] + where(body, pos) + message[match.end():])


class _Context:
    """One statement being run."""

    def __init__(self, engine, text, tokens, sig, catalog, database, workgroup, user=None):
        self.engine = engine
        self.user = user
        self.store = engine.store
        self.text = text
        self.tokens = tokens
        self.sig = sig
        self.catalog_name = catalog
        self.database = database.lower()
        self.workgroup = workgroup
        self.failures = []
        self.databases = ()
        self.statement_runs = False

    # -- helpers -------------------------------------------------------------

    def catalog(self):
        catalog = self.store.catalog(self.catalog_name)
        if catalog is None:
            raise QueryFailure("CATALOG_NOT_FOUND: Catalog '%s' does not exist" % self.catalog_name.lower())
        return catalog

    def fail(self, token, message):
        return syntax_error(self.text, token.pos if token is not None else len(self.text), message)

    def name_at(self, i):
        """A possibly qualified name starting at significant token i: (parts, next index)."""
        if i >= len(self.sig) or not is_name(self.sig[i]):
            raise self.fail(self.sig[i] if i < len(self.sig) else None, "a name is expected here")
        parts = [unquote(self.sig[i])]
        i += 1
        while i + 1 < len(self.sig) and self.sig[i].text == "." and is_name(self.sig[i + 1]):
            parts.append(unquote(self.sig[i + 1]))
            i += 2
        return parts, i

    def check_catalog(self, token, name):
        """Fails as the service does where a name's catalog, written at the
        token, is not the query's."""
        catalog = name.lower()
        if catalog == self.catalog_name.lower():
            return
        if self.store.catalog(catalog) is not None:
            raise failure("NOT_SUPPORTED", self.text, token.pos, "A statement of the emulator reads the tables of "
                          "its query's catalog only, not those of catalog '%s'" % catalog)
        raise failure("CATALOG_NOT_FOUND", self.text, token.pos, "Catalog '%s' does not exist" % catalog)

    def qualified(self, token, parts):
        """(database, table) of a table's name of one to three parts as
        written at the token, in lower case; fails as the service does where
        its catalog or schema does not exist."""
        if len(parts) > 3:
            raise self.fail(token, "Too many dots in table name: %s" % ".".join(parts).lower())
        if len(parts) == 3:
            self.check_catalog(token, parts[0])
        database = (parts[-2] if len(parts) >= 2 else self.database).lower()
        if self.store.database(self.catalog_name, database) is None:
            raise failure("SCHEMA_NOT_FOUND", self.text, token.pos, "Schema '%s' does not exist" % database)
        return database, parts[-1].lower()

    def table_name(self, database, name):
        return "'%s.%s.%s'" % (self.catalog_name.lower(), database, name)

    def missing_table(self, token, database, name):
        return failure("TABLE_NOT_FOUND", self.text, token.pos,
                       "Table %s does not exist" % self.table_name(database, name))

    def table_ref(self, i):
        parts, nxt = self.name_at(i)
        database, table = self.qualified(self.sig[i], parts)
        return database, table, nxt

    def resolve(self, sig):
        """Checks the names of a statement that runs on SQLite as the service
        does before it runs: a parameter form of SQLite's, a call where a
        table stands, a catalog, schema or table that does not exist and a
        function the service does not have fail. Returns the positions of the
        tokens SQLite must not see (the catalog of a name) and the databases
        the statement names."""
        marker = foreign_marker(sig)
        if marker is not None:
            raise self.fail(marker, "mismatched input '%s'" % marker.text)
        found = Names(sig)
        if found.relation_calls:
            raise self.fail(sig[found.relation_calls[0]], "mismatched input '('")
        ctes = cte_names(sig)
        dropped, databases = set(), []
        for table in found.tables:
            if len(table.parts) == 1 and table.parts[0].lower() in ctes:
                continue
            database, name = self.qualified(sig[table.lo], table.parts)
            if len(table.parts) == 3:
                dropped.update((sig[table.lo].pos, sig[table.lo + 1].pos))
            if self.store.table(self.catalog_name, database, name) is None:
                raise self.missing_table(sig[table.lo], database, name)
            databases.append(database)
        for i in found.calls:
            name = unquote(sig[i]).lower()
            if name not in functions.SERVICE_FUNCTIONS:
                raise failure("FUNCTION_NOT_FOUND", self.text, sig[i].pos, "Function '%s' not registered" % name)
            if name in functions.LACKING:
                raise failure("NOT_SUPPORTED", self.text, sig[i].pos, "Function '%s' is not computed by the emulator"
                              % name)
        for lo, _, parts in chains(sig):
            # catalog.schema.table.column
            if len(parts) >= 4 and parts[0] == self.catalog_name.lower():
                dropped.update((sig[lo].pos, sig[lo + 1].pos))
        return frozenset(dropped), databases

    def connect(self, databases=()):
        connection = sqlite3.connect(":memory:", isolation_level=None)
        catalog = self.catalog()
        # Unqualified names resolve in attach order: the context database
        # first, then those the statement names.
        wanted = [self.database] + [d for d in databases if d != self.database]
        order = [db for db in (self.store.database(self.catalog_name, d) for d in dict.fromkeys(wanted)) if db]
        order += [d for d in catalog.databases.values() if d not in order]
        for db in order[:MAX_ATTACHED]:
            connection.execute("ATTACH DATABASE ? AS " + quote_name(db.name), (db.path,))
        values.register_collations(connection)
        functions.register(connection, self.failures)
        connection.set_authorizer(self.authorize)
        return connection

    def authorize(self, action, table, column, *rest):
        """SQLite's own statements are denied; so is a statement's reading
        of SQLite's hidden row number (rowid, oid, _rowid_), which the
        service has no column for (the emulator's own statements use it).
        SQLite's schema table is SQLite's own reading (the plan of a CREATE
        TABLE AS reads it), never the statement's: no statement names it."""
        if action in _DENIED or (self.statement_runs and action == sqlite3.SQLITE_READ and column == "ROWID"
                                 and table not in _SCHEMA_TABLES):
            return sqlite3.SQLITE_DENY
        return sqlite3.SQLITE_OK

    def sql(self, tokens=None):
        """SQLite's text of the statement's tokens (all of them by default),
        checked as the service checks them; self.databases gets the
        databases it names."""
        tokens = self.tokens if tokens is None else tokens
        sig = significant(tokens)
        fault = refusals.syntax_fault(sig)
        if fault is not None:
            at, reason = fault
            raise syntax_error(self.text, sig[at].pos if at < len(sig) else len(self.text), reason)
        dropped, self.databases = self.resolve(sig)
        dropped |= _enclosing(sig)
        read = infoschema.read_fault(sig, self.store, self.catalog_name, self.database)
        if read is not None:
            raise failure("NOT_SUPPORTED", self.text, sig[read[0]].pos, read[1])
        declared = self.declared_types(sig)
        fault = refusals.semantic_fault(sig, declared)
        if fault is not None:
            code, at, reason = fault
            raise failure(code, self.text, sig[at].pos, reason)
        return translate(self.text, tokens, set(self.catalog().databases), declared, dropped, self.user,
                         (self.catalog_name.lower(), self.database))

    def run_sqlite(self, connection, sql, prefix=""):
        """Runs SQLite's text of the statement; a fault SQLite finds fails as
        the service words it, at its position in the statement sent."""
        try:
            self.statement_runs = True
            return connection.execute(prefix + sql)
        except sqlite3.Error as error:
            if self.failures:
                raise QueryFailure(self.failures[-1]) from None
            raise self.sqlite_failure(error, connection, sql) from None
        finally:
            self.statement_runs = False

    def sqlite_failure(self, error, connection=None, sql=None):
        """A fault SQLite found in the statement, in the service's words."""
        message = str(error)
        kind, named = _sqlite_fault(message)
        written = named[0]
        if kind in ("syntax", "token"):
            offset = self.fault_offset(connection, sql, written, message) if kind == "syntax" else (
                sql.find(written) if sql is not None else -1)
            pos = sql.origin(offset) if offset is not None and offset >= 0 and isinstance(sql, Translated) else 0
            shown = next((t.text for t in self.tokens if t.pos == pos and t.kind != "ws"), written)
            return syntax_error(self.text, pos, "mismatched input '%s'" % shown)
        if kind == "end":
            return syntax_error(self.text, len(self.text), "mismatched input '<EOF>'")
        if kind == "table":
            parts = [p.lower() for p in written.split(".")]
            database = parts[-2] if len(parts) >= 2 and parts[-2] not in ("main", "temp") else self.database
            return failure("TABLE_NOT_FOUND", self.text, self.name_position(parts[-1:]),
                           "Table %s does not exist" % self.table_name(database, parts[-1]))
        if kind == "column":
            return failure("COLUMN_NOT_FOUND", self.text, self.name_position(written.lower().split(".")),
                           "Column '%s' cannot be resolved" % written.lower())
        if kind == "ambiguous":
            return failure("AMBIGUOUS_NAME", self.text, self.name_position(written.lower().split(".")),
                           "Column '%s' is ambiguous" % written.lower())
        if kind == "rowid":
            found = next(((lo, end, chain) for lo, end, chain in chains(self.sig, 1)
                          if chain[-1] in ("rowid", "oid", "_rowid_")), None)
            shown = ".".join(found[2]) if found else "rowid"
            return failure("COLUMN_NOT_FOUND", self.text, self.sig[found[0]].pos if found else 0,
                           "Column '%s' cannot be resolved" % shown)
        if kind == "aliases" and written in getattr(sql, "column_lists", {}):
            alias, pos, count = sql.column_lists[written]
            return failure("MISMATCHED_COLUMN_ALIASES", self.text, pos, "Column alias list has %d entries but '%s' "
                           "has %s columns available" % (count, alias, named[1]))
        if kind == "using":
            found = next((k for k, t in enumerate(self.sig) if is_name(t) and unquote(t).lower() == written.lower()
                          and any(is_word(u, "USING") for u in self.sig[max(k - 8, 0):k])), None)
            return failure("COLUMN_NOT_FOUND", self.text, self.sig[found].pos if found is not None else 0,
                           "Column '%s' cannot be resolved" % written.lower())
        if kind == "having":
            at = next((t.pos for t in self.sig if is_word(t, "HAVING")), 0)
            return failure("NOT_SUPPORTED", self.text, at, "A HAVING clause of a query with no GROUP BY and a * "
                                                           "in its select list is not computed by the emulator")
        if kind == "deep":
            return too_deep(self.text)
        if kind == "overflow":
            # SQLite's sum of BIGINTs beyond their range.
            return QueryFailure("NUMERIC_VALUE_OUT_OF_RANGE: bigint addition overflow")
        if kind in ("function", "arguments"):
            name = written.lower()
            pos = next((t.pos for t in self.sig if t.kind == "word" and t.text.lower() == name), 0)
            if kind == "arguments":
                return failure("FUNCTION_NOT_FOUND", self.text, pos, "Unexpected parameters for function %s" % name)
            if name in functions.SERVICE_FUNCTIONS:
                return failure("NOT_SUPPORTED", self.text, pos, "Function '%s' is not computed by the emulator" % name)
            return failure("FUNCTION_NOT_FOUND", self.text, pos, "Function '%s' not registered" % name)
        return EmulatorFault("GENERIC_INTERNAL_ERROR: The emulator has no words of the service's for a fault SQLite "
                             "found in this statement (a fault of the emulator): %s" % message)

    @staticmethod
    def fault_offset(connection, sql, written, message):
        """Where in SQLite's text the token that SQLite stopped at begins:
        the first occurrence of it where the text up to its end fails alike
        (up to an earlier one the text is sound so far); None if none does."""
        if connection is None or sql is None:
            return None
        start = sql.find(written)
        while start >= 0:
            try:
                connection.execute("EXPLAIN " + sql[:start + len(written)])
            except sqlite3.Error as error:
                if str(error) == message:
                    return start
            start = sql.find(written, start + 1)
        return None

    def name_position(self, parts):
        """The position of the first name of the statement written as the
        parts, else of the first longer name that ends in them; 0 without one."""
        found = [(lo, end, chain) for lo, end, chain in chains(self.sig, 1) if chain[-len(parts):] == parts]
        for lo, end, chain in found:
            if len(chain) == len(parts):
                return self.sig[lo].pos
        return self.sig[found[0][1] - 2 * len(parts) + 1].pos if found else 0

    def declared_types(self, sig):
        """Column name -> Vozoro type of the tables the statement reads, and
        of its derived tables and common table expressions (which shadow the
        tables'); a name that tables declare with different types keeps the
        first, and is among the map's ambiguous names."""
        types = expressions.Declared()
        types.scopes = Scopes(sig, self.table_columns, types)
        for name in Names(sig).tables:
            if name.lo > 0 and is_word(sig[name.lo - 1], "INTO"):
                continue
            parts = name.parts
            database = parts[-2] if len(parts) >= 2 else self.database
            table = self.store.table(self.catalog_name, database, parts[-1])
            if table is not None:
                for column in table.all_columns():
                    if types.setdefault(column.name, column.type) != column.type:
                        types.ambiguous.add(column.name)
        return expressions.add_derived(sig, types)

    def table_columns(self, parts):
        """(full name in three lower-case parts, [(column, type)]) of the
        table of the query's catalog named by the parts, or None."""
        if len(parts) > 3:
            return None
        database = (parts[-2] if len(parts) >= 2 else self.database).lower()
        table = self.store.table(self.catalog_name, database, parts[-1])
        if table is None:
            return None
        return [self.catalog_name.lower(), database, table.name], [(c.name, c.type) for c in table.all_columns()]

    def aliases(self, sig):
        """The aliases of the statement as SQLite names its columns by them."""
        return {folded_name(unquote(sig[i + 1])) for i, t in enumerate(sig[:-1])
                if is_word(t, "AS") and is_name(sig[i + 1])}

    # -- row-producing statements ---------------------------------------------

    def select(self, sql, sig, values_statement=False):
        """Runs a query; returns (names, Vozoro types, raw rows)."""
        connection = self.connect(self.databases)
        try:
            cursor = self.run_sqlite(connection, sql)
            names = [d[0] for d in cursor.description or []]
            raw = cursor.fetchall()
            sample = raw
            if not raw:
                # The probe (LIMIT 0) still reports the kinds of its columns.
                match = _PROBE.match(self.text)
                if match:
                    try:
                        inner_tokens = [t for t in self.tokens if match.start(1) <= t.pos < match.end(1)]
                        inner = self.sql(inner_tokens)
                        sample = connection.execute("SELECT * FROM (%s) LIMIT 1" % inner).fetchall()
                    except (sqlite3.Error, QueryFailure):
                        sample = []
                    del self.failures[:]
        finally:
            connection.close()
        declared = self.declared_types(sig)
        columns = expressions.query_columns(sig, declared)
        if columns is not None and len(columns) != len(names):
            columns = None
        typed = [expressions.known(t) for _, t in columns] if columns is not None else None
        aliases = self.aliases(sig)
        out_names, types, by_type = [], [], []
        for index, name in enumerate(names):
            repeated = _REPEATED_NAME.match(name)
            if repeated and columns is not None and columns[index][0] == folded_name(repeated.group(1)).lower():
                # SQLite's name of a derived table's column whose name an earlier one has.
                name = repeated.group(1)
            vtype = typed[index] if typed else None
            if vtype is None:
                vtype = declared.get(name.lower())
            by_type.append(vtype is not None)
            if vtype is None:
                kinds = [row[index] for row in sample if index < len(row) and row[index] is not None]
                if re.fullmatch(r"-?\d+", name) and (not kinds or isinstance(kinds[0], int)):
                    vtype = resulttypes.number_type(name.lstrip("-"), name.startswith("-"))
                else:
                    vtype = values.kind_type(kinds[0]) if kinds else "varchar"
            plain = name in aliases or name.lower() in declared or (
                _PLAIN_NAME.match(name) and name.lower() not in _UNNAMED_WORDS and not (
                    # SQLite's name of a column of VALUES rows, which the service leaves unnamed.
                    _VALUES_COLUMN.match(name) and any(is_word(t, "VALUES") for t in sig)))
            out_names.append(name if plain and not values_statement else "_col%d" % index)
            types.append(vtype)
        return out_names, types, raw, by_type

    def query(self):
        names, types, raw, from_table = self.select(self.sql(), self.sig, is_word(self.sig[0], "VALUES"))
        rows = [[values.format_value(v, t if typed else None) for v, t, typed in zip(row, types, from_table)]
                for row in raw]
        return Result([values.column_info(n, t) for n, t in zip(names, types)], rows)

    def bracketed(self):
        """A statement in brackets is a query or nothing: any other statement
        fails at its first word, as its bare form at the service's grammar,
        and nothing runs."""
        first = next((t for t in self.sig if not (t.kind == "punct" and t.text == "(")), None)
        if first is None or not is_word(first, *clauses.QUERY_STARTS):
            raise self.fail(first, "mismatched input '%s'" % (first.text if first is not None else "<EOF>"))
        return self.query()

    def explain(self):
        i = 1
        analyze = i < len(self.sig) and is_word(self.sig[i], "ANALYZE")
        kind, form = ("DISTRIBUTED" if analyze else "LOGICAL"), "TEXT"
        if analyze:
            i += 2 if i + 1 < len(self.sig) and is_word(self.sig[i + 1], "VERBOSE") else 1
            if i < len(self.sig) and not (is_word(self.sig[i], *clauses.QUERY_STARTS) or self.sig[i].text == "("):
                raise failure("NOT_SUPPORTED", self.text, self.sig[i].pos,
                              "EXPLAIN ANALYZE of a statement that is no query is not computed by the emulator")
        else:
            try:
                found = plans.options(self.sig, i)
            except ValueError as error:
                at = error.args[0]
                raise self.fail(self.sig[at] if at < len(self.sig) else None, "mismatched input '%s'" % (
                    self.sig[at].text if at < len(self.sig) else "<EOF>")) from None
            if found is not None:
                kind, form, i = found
        rest = [t for t in self.tokens if t.pos > self.sig[i - 1].pos]
        sql = self.sql(rest)
        connection = self.connect(self.databases)
        counted = None
        try:
            if analyze:
                # EXPLAIN ANALYZE runs the query: what fails as it runs fails the statement.
                counted = len(self.run_sqlite(connection, sql).fetchall())
            # SQLite plans it as it would run it, and finds what the checks let through.
            self.run_sqlite(connection, sql, "EXPLAIN QUERY PLAN ").fetchall()
        finally:
            connection.close()
        query, target = self.explained_query(significant(rest))
        node, tables = plans.plan(query, self.declared_types(query), self.catalog_name, self.database, target,
                                  counted)
        name, vtype, rows = plans.answer(node, tables, kind, form)
        return Result([values.column_info(name, vtype)], rows)

    def explained_query(self, sig):
        """(the query's tokens, the table it writes as catalog:schema:table or
        None) of a statement EXPLAIN plans: a query, an INSERT or a CREATE
        TABLE AS."""
        if is_word(sig[0], "INSERT", "CREATE"):
            at = 2 if is_word(sig[0], "INSERT") else next((k + 1 for k in range(len(sig) - 1) if is_word(
                sig[k], "TABLE")), 1)
            at += 3 if is_word(sig[at] if at < len(sig) else None, "IF") else 0
            parts = [unquote(sig[at])] if at < len(sig) and is_name(sig[at]) else [""]
            while at + 2 < len(sig) and sig[at + 1].text == "." and is_name(sig[at + 2]):
                at += 2
                parts.append(unquote(sig[at]))
            target = ":".join([self.catalog_name.lower(), (parts[-2] if len(parts) >= 2 else self.database).lower(),
                               parts[-1].lower()])
            start = clauses.Layout(sig).insert_rows() if is_word(sig[0], "INSERT") else next(
                (k + 1 for k in range(len(sig) - 1) if is_word(sig[k], "AS") and is_word(
                    sig[k + 1], *clauses.QUERY_STARTS)), len(sig))
            return sig[start:] or sig, target
        return sig, None

    def show(self):
        sig = self.sig
        if len(sig) >= 2 and is_word(sig[1], "SCHEMAS", "DATABASES"):
            names = sorted(self.catalog().databases)
            pattern = self.pattern_at(2)
            rows = [[n] for n in names if pattern is None or pattern.match(n)]
            return Result([values.column_info("database_name", "varchar")], rows, label_row=False, kind="show")
        if len(sig) >= 2 and is_word(sig[1], "TABLES"):
            i = 2
            database = self.database
            at = sig[1]
            if i < len(sig) and is_word(sig[i], "IN", "FROM"):
                at = sig[i + 1] if i + 1 < len(sig) else None
                parts, i = self.name_at(i + 1)
                if len(parts) > 2:
                    raise self.fail(at, "Too many parts in schema name: %s" % ".".join(parts).lower())
                if len(parts) == 2:
                    self.check_catalog(at, parts[0])
                database = parts[-1].lower()
            db = self.store.database(self.catalog_name, database)
            if db is None:
                raise failure("SCHEMA_NOT_FOUND", self.text, at.pos, "Schema '%s' does not exist" % database)
            pattern = self.pattern_at(i)
            rows = [[n] for n in sorted(db.tables) if pattern is None or pattern.match(n)]
            return Result([values.column_info("tab_name", "varchar")], rows, label_row=False, kind="show")
        if len(sig) >= 2 and is_word(sig[1], "COLUMNS"):
            return self.show_columns()
        if len(sig) >= 3 and is_word(sig[1], "CREATE") and is_word(sig[2], "TABLE"):
            return self.show_create_table()
        if len(sig) >= 2 and is_word(sig[1], "PARTITIONS"):
            return self.show_partitions()
        if len(sig) >= 2 and is_word(sig[1], "TBLPROPERTIES"):
            return self.show_properties()
        if len(sig) >= 2 and is_word(sig[1], "VIEWS"):
            return self.show_views()
        if len(sig) >= 3 and is_word(sig[1], "CREATE") and is_word(sig[2], "VIEW"):
            database, table, at = self.shown_table(3)
            raise failure("NOT_SUPPORTED", self.text, at.pos, "%s is a view, whose text the emulator does not keep"
                          % self.table_name(database, table.name) if table.table_type == "VIRTUAL_VIEW" else
                          "%s is a table, not a view" % self.table_name(database, table.name))
        raise self.fail(sig[1] if len(sig) > 1 else None, "mismatched input after SHOW")

    def show_properties(self):
        """SHOW TBLPROPERTIES t [('key')]: the table's properties, a name and a value each."""
        sig = self.sig
        end = next((k for k in range(3, len(sig)) if sig[k].text == "("), len(sig))
        database, table, at = self.shown_table(2, end)
        kept = ([("EXTERNAL", "TRUE")] if table.table_type == "EXTERNAL_TABLE" else []) + table.properties + (
            [("comment", table.comment)] if table.comment else [])
        if end < len(sig):
            if not (end + 2 < len(sig) and sig[end + 1].kind == "str" and sig[end + 2].text == ")"):
                raise self.fail(sig[end + 1] if end + 1 < len(sig) else None, "mismatched input '%s'" % (
                    sig[end + 1].text if end + 1 < len(sig) else "<EOF>"))
            self.ends_at(end + 3)
            key = unquote(sig[end + 1])
            value = next((v for k, v in kept if k == key), None)
            kept = [(key, value)] if value is not None else [
                ("Table %s.%s does not have property: %s" % (database, table.name, key), "")]
        columns = [values.column_info(n, "varchar") for n in ("prpt_name", "prpt_value")]
        if self.engine.describe_form() == "cell":
            rows = [list(pair) for pair in kept]
        else:
            rows = [["%s\t%s" % pair] for pair in kept]
        return Result(columns, rows, label_row=False, kind="show")

    def show_views(self):
        """SHOW VIEWS [IN schema] [LIKE 'pattern']: the views the catalog names."""
        sig = self.sig
        i, database = 2, self.database
        if i < len(sig) and is_word(sig[i], "IN", "FROM"):
            parts, i = self.name_at(i + 1)
            database = parts[-1].lower()
        db = self.store.database(self.catalog_name, database)
        if db is None:
            raise failure("SCHEMA_NOT_FOUND", self.text, sig[3].pos, "Schema '%s' does not exist" % database)
        pattern = self.pattern_at(i)
        rows = [[n] for n, t in sorted(db.tables.items()) if t.table_type == "VIRTUAL_VIEW"
                and (pattern is None or pattern.match(n))]
        return Result([values.column_info("views", "varchar")], rows, label_row=False, kind="show")

    def shown_table(self, i, end=None):
        """The table a SHOW statement names at significant index i: (database,
        Table, the token that names it); fails where it does not end there
        (or at end)."""
        at = self.sig[i] if i < len(self.sig) else None
        database, name, i = self.table_ref(i)
        if i < (len(self.sig) if end is None else end):
            raise self.fail(self.sig[i], "mismatched input '%s'" % self.sig[i].text)
        table = self.store.table(self.catalog_name, database, name)
        if table is None:
            raise self.missing_table(at, database, name)
        return database, table, at

    def show_columns(self):
        """SHOW COLUMNS {FROM | IN} table [{FROM | IN} schema]: the names of its
        columns, partition keys included."""
        sig = self.sig
        if not (len(sig) > 2 and is_word(sig[2], "FROM", "IN")):
            raise self.fail(sig[2] if len(sig) > 2 else None, "mismatched input '%s'" % (
                sig[2].text if len(sig) > 2 else "<EOF>"))
        parts, i = self.name_at(3)
        if i < len(sig) and is_word(sig[i], "FROM", "IN") and len(parts) == 1:
            schema, i = self.name_at(i + 1)
            if i < len(sig):
                raise self.fail(sig[i], "mismatched input '%s'" % sig[i].text)
            parts = schema + parts
        elif i < len(sig):
            raise self.fail(sig[i], "mismatched input '%s'" % sig[i].text)
        database, name = self.qualified(sig[3], parts)
        table = self.store.table(self.catalog_name, database, name)
        if table is None:
            raise self.missing_table(sig[3], database, name)
        rows = [[c.name] for c in table.all_columns()]
        return Result([values.column_info("field", "varchar")], rows, label_row=False, kind="show")

    def show_create_table(self):
        """SHOW CREATE TABLE t: the statement that creates it, a line a row."""
        database, table, at = self.shown_table(3)
        if table.table_type == "VIRTUAL_VIEW":
            raise failure("NOT_SUPPORTED", self.text, at.pos, "%s is a view, whose text the emulator does not keep"
                          % self.table_name(database, table.name))
        described = lambda c: "  `%s` %s%s" % (c.name, c.type, " COMMENT %s" % quote_text(c.comment)
                                                 if c.comment else "")
        lines = ["CREATE %sTABLE `%s`.`%s`(" % ("EXTERNAL " if table.table_type == "EXTERNAL_TABLE" else "",
                                                database, table.name)]
        lines += [described(c) + "," for c in table.columns]
        lines[-1] = lines[-1][:-1] + ")"
        if table.comment:
            lines.append("COMMENT %s" % quote_text(table.comment))
        if table.partition_keys:
            lines.append("PARTITIONED BY (")
            lines += [described(c) + "," for c in table.partition_keys]
            lines[-1] = lines[-1][:-1] + ")"
        return Result([values.column_info("createtab_stmt", "varchar")], [[line] for line in lines],
                      label_row=False, kind="show")

    def show_partitions(self):
        """SHOW PARTITIONS t: one row per partition (key=value/...) that holds rows."""
        database, table, at = self.shown_table(2)
        if not table.partition_keys:
            raise QueryFailure("FAILED: SemanticException [Error 10241]: Table %s is not a partitioned table"
                               % table.name)
        keys = table.partition_keys
        connection = self.connect([database])
        try:
            found = connection.execute("SELECT DISTINCT %s FROM %s.%s" % (
                ", ".join(quote_name(c.name) for c in keys), quote_name(database), quote_name(table.name))).fetchall()
        finally:
            connection.close()
        shown = lambda value, column: "__HIVE_DEFAULT_PARTITION__" if value is None else values.format_value(
            value, column.type)
        rows = sorted("/".join("%s=%s" % (c.name, shown(v, c)) for c, v in zip(keys, row)) for row in found)
        return Result([values.column_info("partition", "varchar")], [[r] for r in rows], label_row=False,
                      kind="show")

    def ends_at(self, i):
        """Fails where the statement goes on past significant index i."""
        if i < len(self.sig) and not (self.sig[i].text == ";" and i + 1 == len(self.sig)):
            raise self.fail(self.sig[i], "mismatched input '%s'" % self.sig[i].text)

    def pattern_at(self, i):
        """The optional ['pattern'] or LIKE 'pattern': "*" is the wildcard, "|" separates choices."""
        if i < len(self.sig) and is_word(self.sig[i], "LIKE"):
            i += 1
            if i >= len(self.sig):
                raise self.fail(None, "mismatched input '<EOF>'")
        if i >= len(self.sig):
            return None
        if self.sig[i].kind != "str":
            raise self.fail(self.sig[i], "a quoted pattern is expected here")
        self.ends_at(i + 1)
        choices = unquote(self.sig[i]).lower().split("|")
        return re.compile("|".join("(?:%s)" % ".*".join(re.escape(p) for p in c.split("*")) for c in choices)
                          + r"\Z", re.S)

    def describe(self):
        if len(self.sig) == 3 and is_word(self.sig[1], "OUTPUT") and is_name(self.sig[2]):
            return self.describe_output()
        i = 1
        if i < len(self.sig) and is_word(self.sig[i], "EXTENDED", "FORMATTED"):
            i += 1
        database, name, _ = self.table_ref(i)
        table = self.store.table(self.catalog_name, database, name)
        if table is None:
            raise self.missing_table(self.sig[i], database, name)
        lines = [(c.name, c.type, c.comment) for c in table.all_columns()]
        if table.partition_keys:
            lines.append(("", "", ""))
            lines.append(("# Partition Information", "", ""))
            lines.append(("# col_name", "data_type", "comment"))
            lines.append(("", "", ""))
            lines.extend((c.name, c.type, c.comment) for c in table.partition_keys)
        columns = [values.column_info(n, "varchar") for n in ("col_name", "data_type", "comment")]
        if self.engine.describe_form() == "cell":
            rows = [list(line) for line in lines]
        else:
            rows = [["%s\t%s\t%s" % (n.ljust(20), t.ljust(20), c)] for n, t, c in lines]
        return Result(columns, rows, label_row=False, kind="describe")

    # -- prepared statements --------------------------------------------------

    def describe_output(self):
        """DESCRIBE OUTPUT name: a row for each column the prepared statement
        answers, as a query answers them (Column Name, Catalog, Schema,
        Table, Type, Type Size, Aliased), none for one that answers no rows.
        The statement does not run: its query is probed, each marker NULL
        (a row count 1, which its grammar takes)."""
        name = unquote(self.sig[2])
        body = self.engine.prepared.get(self.statement_key(name))
        if body is None:
            raise internal_error("Prepared statement not found: " + name)
        tokens = tokenize(body)
        sig = significant(tokens)
        columns = []
        if sig and (is_word(sig[0], *clauses.QUERY_STARTS) or sig[0].text == "("):
            try:
                counts = {sig[k].pos for tail in clauses.Layout(sig).tails() for k in (tail.offset, tail.count)
                          if k is not None}
            except clauses.SyntaxFault:
                counts = set()
            text = "".join(("1" if t.pos in counts else "NULL") if t.kind == "marker" else t.text for t in tokens)
            columns = self.engine.run("SELECT * FROM (%s\n) T LIMIT 0" % text, self.catalog_name, self.database,
                                      self.workgroup, self.user).columns
        rows = [[c["Name"], c["CatalogName"], c["SchemaName"], c["TableName"], c["Type"],
                 str(_TYPE_SIZES.get(values.base_name(c["Type"]), 0)), "false"] for c in columns]
        names = ("Column Name", "Catalog", "Schema", "Table", "Type", "Type Size", "Aliased")
        types = ("varchar",) * 5 + ("bigint", "boolean")
        return Result([values.column_info(n, t) for n, t in zip(names, types)], rows, kind="describe output")

    def statement_key(self, name):
        return (self.workgroup or "primary", name.lower())

    def prepare(self):
        if len(self.sig) < 4 or not is_name(self.sig[1]) or not is_word(self.sig[2], "FROM"):
            raise self.fail(self.sig[1] if len(self.sig) > 1 else None, "PREPARE name FROM statement expected")
        body = self.text[self.sig[3].pos:]
        self.engine.prepared[self.statement_key(unquote(self.sig[1]))] = body
        return Result([], [], label_row=False, update_count=0, kind="prepare")

    def deallocate(self):
        if len(self.sig) != 3 or not is_word(self.sig[1], "PREPARE") or not is_name(self.sig[2]):
            raise self.fail(self.sig[1] if len(self.sig) > 1 else None, "DEALLOCATE PREPARE name expected")
        key = self.statement_key(unquote(self.sig[2]))
        if self.engine.prepared.pop(key, None) is None:
            raise internal_error("Prepared statement not found: " + unquote(self.sig[2]))
        return Result([], [], label_row=False, update_count=0, kind="deallocate")

    def execute(self):
        if len(self.sig) < 2 or not is_name(self.sig[1]):
            raise self.fail(self.sig[1] if len(self.sig) > 1 else None, "EXECUTE name expected")
        name = unquote(self.sig[1])
        body = self.engine.prepared.get(self.statement_key(name))
        if body is None:
            raise internal_error("Prepared statement not found: " + name)
        literals = []
        if len(self.sig) > 2:
            if not is_word(self.sig[2], "USING") or len(self.sig) == 3:
                raise self.fail(self.sig[2], "USING and parameter values expected")
            for part in split_top(self.sig[3:]):
                if not part:
                    raise self.fail(self.sig[2], "an empty parameter value")
                literals.append(self.text[part[0].pos:part[-1].pos + len(part[-1].text)])
        body_tokens = tokenize(body)
        body_head = significant(body_tokens)[:1]
        if body_head and is_word(body_head[0], "PREPARE", "EXECUTE", "DEALLOCATE"):
            # One level only: a statement that executes itself would never end.
            raise internal_error("A prepared statement cannot hold " + body_head[0].text.upper())
        markers = [t for t in body_tokens if t.kind == "marker"]
        if len(markers) != len(literals):
            raise self.fail(self.sig[1], "Incorrect number of parameters: expected %d but found %d"
                            % (len(markers), len(literals)))
        values_iter = iter(literals)
        text = "".join(next(values_iter) if t.kind == "marker" else t.text for t in body_tokens)
        try:
            result = self.engine.run(text, self.catalog_name, self.database, self.workgroup, self.user)
        except QueryFailure as error:
            raise _placed_in_body(error, body, body_tokens, literals) from None
        if result.update_count is None:
            result.label_row = True
        return result

    # -- statements that change the catalog -----------------------------------

    def create(self):
        sig = self.sig
        if len(sig) >= 3 and is_word(sig[1], "DATABASE", "SCHEMA"):
            i = 2
            exists_ok = self.if_clause(i, "NOT")
            i += 3 if exists_ok else 0
            parts, _ = self.name_at(i)
            catalog = self.catalog()
            if parts[-1].lower() in catalog.databases and not exists_ok:
                raise failure("SCHEMA_ALREADY_EXISTS", self.text, sig[i].pos,
                              "Schema '%s' already exists" % parts[-1].lower())
            self.store.create_database(self.catalog_name, parts[-1])
            return Result([], [], label_row=False, update_count=0, kind="ddl")
        i = 1
        if is_word(sig[i] if i < len(sig) else None, "VIEW") or (i + 2 < len(sig) and is_word(sig[i], "OR")
                                                                 and is_word(sig[i + 2], "VIEW")):
            self.not_computed()
        if i < len(sig) and is_word(sig[i], "EXTERNAL"):
            i += 1
        if not (i < len(sig) and is_word(sig[i], "TABLE")):
            raise self.fail(sig[i] if i < len(sig) else None, "CREATE TABLE or CREATE DATABASE expected")
        i += 1
        exists_ok = self.if_clause(i, "NOT")
        i += 3 if exists_ok else 0
        at = sig[i] if i < len(sig) else None
        database, name, i = self.table_ref(i)
        if self.store.table(self.catalog_name, database, name) is not None:
            if exists_ok:
                return Result([], [], label_row=False, update_count=0, kind="ddl")
            raise failure("TABLE_ALREADY_EXISTS", self.text, at.pos,
                          "Table %s already exists" % self.table_name(database, name))
        as_at = next((j for j in range(i, len(sig)) if is_word(sig[j], "AS") and j + 1 < len(sig)
                      and is_word(sig[j + 1], "SELECT", "WITH", "VALUES")), None)
        if as_at is not None and (i >= len(sig) or sig[i].text != "(" or as_at == i):
            return self.create_as(database, name, sig[as_at + 1])
        if i >= len(sig) or sig[i].text != "(":
            raise self.fail(sig[i] if i < len(sig) else None, "a column list is expected")
        try:
            columns, partitions, comment, properties = ddl.table_definition(sig, i)
        except ddl.DefinitionError as error:
            raise self.definition_failure(error) from None
        columns = [Column(c.name, c.type, c.comment) for c in columns]
        partitions = [Column(c.name, c.type, c.comment) for c in partitions]
        self.refuse_wide(columns + partitions)
        self.store.create_table(self.catalog_name, database, Table(name, columns, partitions, comment=comment,
                                                                   properties=properties))
        return Result([], [], label_row=False, update_count=0, kind="ddl")

    def definition_failure(self, error):
        return failure(error.code, self.text, error.token.pos if error.token is not None else len(self.text),
                       error.message)

    def target_table(self, keyword):
        """The existing table a statement names after its second word, which
        must be `keyword` (ALTER TABLE t, INSERT INTO t): the table, its
        database and name, and the index of the token after its name."""
        sig = self.sig
        if len(sig) < 3 or not is_word(sig[1], keyword):
            raise self.fail(sig[1] if len(sig) > 1 else None, "mismatched input '%s'" % (
                sig[1].text if len(sig) > 1 else "<EOF>"))
        database, name, i = self.table_ref(2)
        table = self.store.table(self.catalog_name, database, name)
        if table is None:
            raise self.missing_table(sig[2], database, name)
        return table, database, name, i

    def alter(self):
        """ALTER TABLE t ADD COLUMNS (name type, ...); its other forms change
        what the emulator does not keep (partitions, locations, properties)."""
        sig = self.sig
        table, database, name, i = self.target_table("TABLE")
        if not (i + 1 < len(sig) and is_word(sig[i], "ADD") and is_word(sig[i + 1], "COLUMNS")):
            shown = " ".join(t.text.upper() for t in sig[i:i + 2] if t.kind == "word")
            raise failure("NOT_SUPPORTED", self.text, sig[0].pos,
                          "ALTER TABLE %s is not computed by the emulator" % (shown or "..."))
        try:
            columns, after = ddl.column_list(sig, i + 2, [c.name for c in table.all_columns()])
        except ddl.DefinitionError as error:
            raise self.definition_failure(error) from None
        self.ends_at(after)
        columns = [Column(c.name, c.type, c.comment) for c in columns]
        self.refuse_wide(columns)
        self.store.add_columns(self.catalog_name, database, name, columns)
        return Result([], [], label_row=False, update_count=0, kind="ddl")

    def not_computed(self):
        """A statement of the service's that changes what the emulator does
        not keep (views, partitions): refused, naming its form, before anything runs."""
        words = [t.text.upper() for t in self.sig[:4] if t.kind == "word"]
        form = " ".join(words[:4] if words[:3] == ["CREATE", "OR", "REPLACE"] else words[:3] if words[0] == "MSCK"
                        else words[:2])
        raise failure("NOT_SUPPORTED", self.text, self.sig[0].pos, "%s is not computed by the emulator" % form)

    def if_clause(self, i, middle):
        words = ("IF", middle, "EXISTS") if middle else ("IF", "EXISTS")
        return all(i + k < len(self.sig) and is_word(self.sig[i + k], w) for k, w in enumerate(words))

    @staticmethod
    def refuse_wide(columns):
        for column in columns:
            reason = _too_wide(column.type) or _unstorable(column.type)
            if reason is not None:
                raise QueryFailure(reason)

    def create_as(self, database, name, first):
        inner = [t for t in self.tokens if t.pos >= first.pos]
        sig = significant(inner)
        if sig and sig[-1].text == ";":
            sig = sig[:-1]
        data = True
        if len(sig) >= 3 and is_word(sig[-1], "DATA") and (is_word(sig[-2], "WITH") or (
                is_word(sig[-2], "NO") and is_word(sig[-3], "WITH"))):
            # WITH [NO] DATA: the table with the query's rows, or with its columns alone.
            data = not is_word(sig[-2], "NO")
            cut = sig[-2 if data else -3].pos
            inner = [t for t in inner if t.pos < cut]
        names, types, raw, _ = self.select(self.sql(inner), significant(inner))
        aliases = self.aliases(significant(inner))
        unnamed = next((k for k, n in enumerate(names) if n == "_col%d" % k and n not in aliases), None)
        if unnamed is not None:
            raise failure("MISSING_COLUMN_NAME", self.text, self.sig[0].pos,
                          "Column name not specified at position %d" % (unnamed + 1))
        seen = set()
        for column in names:
            if column.lower() in seen:
                raise failure("DUPLICATE_COLUMN_NAME", self.text, self.sig[0].pos,
                              "Column name '%s' specified more than once" % column.lower())
            seen.add(column.lower())
        table = Table(name, [Column(n, t) for n, t in zip(names, types)])
        self.refuse_wide(table.columns)
        raw = raw if data else []
        self.store.create_table(self.catalog_name, database, table, [list(r) for r in raw])
        return Result([], [], label_row=False, update_count=len(raw), kind="ddl")

    def insert(self):
        sig = self.sig
        table, database, name, i = self.target_table("INTO")
        targets = table.all_columns()
        if i + 1 < len(sig) and sig[i].text == "(" and not is_word(sig[i + 1], "SELECT", "WITH", "VALUES"):
            by_name = {c.name: c for c in targets}
            targets = []
            close = _closing(sig, i, len(sig))
            for part in split_top(sig[i + 1:close if close is not None else len(sig)]):
                if len(part) != 1 or not is_name(part[0]):
                    raise self.fail(part[0] if part else sig[i], "mismatched input '%s'" % (
                        part[1].text if len(part) > 1 else ")"))
                column = by_name.get(unquote(part[0]).lower())
                if column is None:
                    raise failure("COLUMN_NOT_FOUND", self.text, part[0].pos, "Insert column name does not exist "
                                  "in target table: %s" % unquote(part[0]).lower())
                targets.append(column)
            i = close + 1 if close is not None else len(sig)
        sql = self.sql()
        reason = expressions.insert_mismatch([(c.name, c.type) for c in targets], sig[i:],
                                             self.declared_types(sig), self.star_types(sig[i:]))
        if reason is not None:
            raise failure("TYPE_MISMATCH", self.text, sig[0].pos, reason)
        target = quote_name(database) + "." + quote_name(name)
        stored = [item for item in map(_stored_as, table.all_columns()) if item is not None]
        connection = self.connect(self.databases)
        try:
            if not stored:
                count = self.run_sqlite(connection, sql).rowcount
            else:
                # The rows' values as the column keeps them: an integer in
                # its range, a text in its length, a decimal rounded to its
                # scale and refused beyond its precision, a boolean refused
                # where it is none (''), all or none of the rows.
                connection.execute("BEGIN")
                try:
                    # SQLite's row number, under a name no column of the table has.
                    number = next(n for n in ("rowid", "_rowid_", "oid", "rowid") if n not in
                                  {c.name for c in table.all_columns()})
                    last = connection.execute("SELECT coalesce(max(%s), 0) FROM %s" % (number, target)).fetchone()[0]
                    count = self.run_sqlite(connection, sql).rowcount
                    connection.execute("UPDATE %s SET %s WHERE %s > ?" % (target, ", ".join(stored), number), (last,))
                    connection.execute("COMMIT")
                except BaseException:
                    connection.execute("ROLLBACK")
                    raise
        finally:
            connection.close()
        return Result([], [], label_row=False, update_count=max(count, 0), kind="insert")

    def star_types(self, query):
        """The column types of the one table that a query SELECT * FROM t
        [WHERE ...] reads, or None."""
        while len(query) >= 2 and query[0].text == "(" and _closing(query, 0, len(query)) == len(query) - 1:
            query = query[1:-1]
        if len(query) < 4 or not is_word(query[0], "SELECT") or query[1].text != "*" \
                or not is_word(query[2], "FROM"):
            return None
        tables = Names(query).tables
        if len(tables) != 1 or any(is_word(t, "JOIN", "UNION", "EXCEPT", "INTERSECT") or t.text in ",("
                                   for t in query[tables[0].hi:]):
            return None
        parts = tables[0].parts
        table = self.store.table(self.catalog_name, parts[-2] if len(parts) >= 2 else self.database, parts[-1])
        return [c.type for c in table.all_columns()] if table is not None else None

    def drop(self):
        sig = self.sig
        if len(sig) >= 3 and is_word(sig[1], "DATABASE", "SCHEMA"):
            return self.drop_database()
        if len(sig) >= 3 and is_word(sig[1], "VIEW"):
            self.not_computed()
        if len(sig) < 3 or not is_word(sig[1], "TABLE"):
            raise self.fail(sig[1] if len(sig) > 1 else None, "DROP TABLE or DROP DATABASE expected")
        i = 2
        exists_ok = self.if_clause(i, None)
        i += 2 if exists_ok else 0
        database, name, after = self.table_ref(i)
        self.ends_at(after)
        if self.store.table(self.catalog_name, database, name) is None:
            if exists_ok:
                return Result([], [], label_row=False, update_count=0, kind="ddl")
            raise self.missing_table(sig[i], database, name)
        self.store.drop_table(self.catalog_name, database, name)
        return Result([], [], label_row=False, update_count=0, kind="ddl")

    def drop_database(self):
        sig = self.sig
        i = 2
        exists_ok = self.if_clause(i, None)
        i += 2 if exists_ok else 0
        parts, i = self.name_at(i)
        cascade = i < len(sig) and is_word(sig[i], "CASCADE")
        self.ends_at(i + 1 if i < len(sig) and is_word(sig[i], "CASCADE", "RESTRICT") else i)
        database = self.store.database(self.catalog_name, parts[-1])
        if database is None:
            if exists_ok:
                return Result([], [], label_row=False, update_count=0, kind="ddl")
            raise failure("SCHEMA_NOT_FOUND", self.text, sig[i - 1].pos,
                          "Schema '%s' does not exist" % parts[-1].lower())
        if database.tables and not cascade:
            raise internal_error("Database %s is not empty. One or more tables exist." % database.name)
        self.store.drop_database(self.catalog_name, database.name)
        return Result([], [], label_row=False, update_count=0, kind="ddl")
