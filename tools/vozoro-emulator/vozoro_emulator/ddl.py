"""CREATE TABLE's column definitions and table clauses as the service reads
them: a column is a name, one of the service's types (nested in array<...>,
map<...>, struct<...> and row(...) too) and an optional COMMENT; the table
takes COMMENT, PARTITIONED BY and the storage clauses (CLUSTERED BY, ROW
FORMAT, STORED AS or BY, WITH SERDEPROPERTIES, LOCATION, TBLPROPERTIES).
The service keeps no constraint: PRIMARY KEY, UNIQUE, NOT NULL, DEFAULT,
CHECK, REFERENCES or a trailing CHARSET is refused at its token, and so is a
type of another system (uuid, serial, bytea, datetime, text), where SQLite
would take any text as a type and any words after it.
"""
import collections

from . import resulttypes
from .names import _is_name, _is_word as _word, _punct

Definition = collections.namedtuple("Definition", "name type comment at")

# The service's types: those the driver's type mapping names.
_PLAIN = {"boolean", "tinyint", "smallint", "int", "integer", "bigint", "float", "real", "date", "timestamp",
          "binary", "varbinary", "string"}
_SIZED = {"char": 1, "varchar": 1, "decimal": 2}
_NESTED = {"array", "map", "struct", "row"}
TYPE_NAMES = _PLAIN | set(_SIZED) | _NESTED | {"double"}
# Words that begin a table's constraint where a column would stand.
_CONSTRAINTS = {"PRIMARY", "UNIQUE", "CONSTRAINT", "FOREIGN", "CHECK", "KEY", "INDEX"}
_DELIMITERS = (("FIELDS", "TERMINATED", "BY"), ("ESCAPED", "BY"), ("COLLECTION", "ITEMS", "TERMINATED", "BY"),
               ("MAP", "KEYS", "TERMINATED", "BY"), ("LINES", "TERMINATED", "BY"), ("NULL", "DEFINED", "AS"))


class DefinitionError(Exception):
    """A refusal at a token (None: the end of the statement)."""

    def __init__(self, code, token, message):
        super().__init__(message)
        self.code = code
        self.token = token
        self.message = message


def type_text(tokens):
    """A type as the service keeps it: words apart by one blank (double
    precision), nothing else spaced (decimal(10,2), map<string,int>)."""
    text = ""
    for before, token in zip([None] + tokens[:-1], tokens):
        if before is not None and token.kind == "word" and (before.kind == "word" or before.text == ")"):
            text += " "
        text += token.text
    return text


class _Reader:
    def __init__(self, sig):
        self.sig = sig
        self.table_properties = []

    def at(self, i):
        return self.sig[i] if i < len(self.sig) else None

    def refuse(self, i):
        token = self.at(i)
        return DefinitionError("SYNTAX_ERROR", token, "mismatched input '%s'" % (
            token.text if token is not None else "<EOF>"))

    def expect(self, i, *texts):
        """The index after the words or marks given, which must stand at i."""
        for text in texts:
            token = self.at(i)
            if not (_word(token, text) if text[0].isalpha() else _punct(token, text)):
                raise self.refuse(i)
            i += 1
        return i

    def kind(self, i, kind):
        if self.at(i) is None or self.at(i).kind != kind:
            raise self.refuse(i)
        return i + 1

    def parenthesised(self, i):
        """The index after the balanced "( ... )" at i."""
        i = self.expect(i, "(")
        depth = 1
        while depth:
            if self.at(i) is None:
                raise self.refuse(i)
            depth += 1 if _punct(self.at(i), "(") else -1 if _punct(self.at(i), ")") else 0
            i += 1
        return i

    # -- types -------------------------------------------------------------

    def type_at(self, i, column):
        """The index after the type at i, the type of the named column."""
        token = self.at(i)
        name = token.text.lower() if token is not None and token.kind == "word" else None
        if name not in TYPE_NAMES:
            if token is None or not _is_name(token):
                raise self.refuse(i)
            raise DefinitionError("TYPE_NOT_FOUND", token, "Unknown type '%s' for column '%s'"
                                  % (resulttypes.unquote(token).lower(), column))
        i += 1
        if name == "double":
            return i + 1 if _word(self.at(i), "PRECISION") else i
        if name in _SIZED and _punct(self.at(i), "("):
            i = self.kind(i + 1, "num")
            sizes = [int(self.at(i - 1).text)] if self.at(i - 1).text.isdigit() else []
            for _ in range(_SIZED[name] - 1):
                if _punct(self.at(i), ","):
                    i = self.kind(i + 1, "num")
                    sizes += [int(self.at(i - 1).text)] if self.at(i - 1).text.isdigit() else []
            if name == "decimal" and sizes:
                precision, scale = sizes[0], sizes[1] if len(sizes) > 1 else 0
                if not 1 <= precision <= 38:
                    raise DefinitionError("INVALID_FUNCTION_ARGUMENT", token,
                                          "DECIMAL precision must be in range [1, 38]: %d" % precision)
                if scale > precision:
                    raise DefinitionError("INVALID_FUNCTION_ARGUMENT", token,
                                          "DECIMAL scale must be in range [0, precision (%d)]: %d" % (precision, scale))
            return self.expect(i, ")")
        if name in ("array", "map"):
            i = self.type_at(self.expect(i, "<"), column)
            if name == "map":
                i = self.type_at(self.expect(i, ","), column)
            return self.expect(i, ">")
        if name == "struct":
            return self.fields(self.expect(i, "<"), column, ":", ">")
        if name == "row":
            return self.fields(self.expect(i, "("), column, None, ")")
        return i

    def fields(self, i, column, separator, close):
        """The fields of struct<name: type, ...> or row(name type, ...)."""
        while True:
            if not _is_name(self.at(i)):
                raise self.refuse(i)
            i += 1
            if separator is not None:
                i = self.expect(i, separator)
            i = self.type_at(i, column)
            if not _punct(self.at(i), ","):
                return self.expect(i, close)
            i += 1

    # -- columns and clauses -----------------------------------------------

    def columns(self, i):
        """The column definitions of "( name type [COMMENT 'x'], ... )" at i
        and the index after them."""
        i = self.expect(i, "(")
        out = []
        while True:
            token = self.at(i)
            if _word(token, *_CONSTRAINTS) and not _word(self.at(i + 1), *(n.upper() for n in TYPE_NAMES)):
                raise self.refuse(i)
            if not _is_name(token):
                raise self.refuse(i)
            column = resulttypes.unquote(token).lower()
            end = self.type_at(i + 1, column)
            vtype = type_text(self.sig[i + 1:end])
            comment = ""
            if _word(self.at(end), "COMMENT"):
                comment = resulttypes.unquote(self.at(end + 1)) if self.at(end + 1) is not None else ""
                end = self.kind(end + 1, "str")
            out.append(Definition(column, vtype, comment, token))
            if not _punct(self.at(end), ","):
                return out, self.expect(end, ")")
            i = end + 1

    def properties(self, i, into=None):
        """( 'key' = 'value', ... ) at i; into, when given, gets each (key, value)."""
        i = self.expect(i, "(")
        while True:
            key = self.at(i)
            i = self.expect(self.kind(i, "str"), "=")
            i = self.kind(i, "str")
            if into is not None:
                into.append((resulttypes.unquote(key), resulttypes.unquote(self.at(i - 1))))
            if not _punct(self.at(i), ","):
                return self.expect(i, ")")
            i += 1

    def row_format(self, i):
        if _word(self.at(i), "SERDE"):
            i = self.kind(i + 1, "str")
            return self.properties(self.expect(i, "WITH", "SERDEPROPERTIES")) if _word(self.at(i), "WITH") else i
        i = self.expect(i, "DELIMITED")
        while True:
            words = next((w for w in _DELIMITERS if _word(self.at(i), w[0])), None)
            if words is None:
                return i
            i = self.kind(self.expect(i, *words), "str")

    def stored(self, i):
        if _word(self.at(i), "BY"):
            i = self.kind(i + 1, "str")
            return self.properties(self.expect(i, "WITH", "SERDEPROPERTIES")) if _word(self.at(i), "WITH") else i
        i = self.expect(i, "AS")
        if _word(self.at(i), "INPUTFORMAT"):
            return self.kind(self.expect(self.kind(i + 1, "str"), "OUTPUTFORMAT"), "str")
        if not _is_name(self.at(i)):
            raise self.refuse(i)
        return i + 1

    def clustered(self, i):
        i = self.parenthesised(self.expect(i, "BY"))
        if _word(self.at(i), "SORTED"):
            i = self.parenthesised(self.expect(i, "SORTED", "BY"))
        return self.expect(self.kind(self.expect(i, "INTO"), "num"), "BUCKETS")

    def clauses(self, i):
        """(partition columns, table comment) of the clauses from i to the end."""
        partitions, comment = [], ""
        while self.at(i) is not None:
            token = self.at(i)
            if _word(token, "COMMENT"):
                i = self.kind(i + 1, "str")
                comment = resulttypes.unquote(self.sig[i - 1])
            elif _word(token, "PARTITIONED"):
                partitions, i = self.columns(self.expect(i + 1, "BY"))
            elif _word(token, "CLUSTERED"):
                i = self.clustered(i + 1)
            elif _word(token, "ROW"):
                i = self.row_format(self.expect(i + 1, "FORMAT"))
            elif _word(token, "WITH"):
                i = self.properties(self.expect(i + 1, "SERDEPROPERTIES"))
            elif _word(token, "STORED"):
                i = self.stored(i + 1)
            elif _word(token, "LOCATION"):
                i = self.kind(i + 1, "str")
            elif _word(token, "TBLPROPERTIES"):
                i = self.properties(i + 1, self.table_properties)
            elif _punct(token, ";") and i == len(self.sig) - 1:
                i += 1
            else:
                raise self.refuse(i)
        return partitions, comment


def _unique(columns):
    seen = set()
    for column in columns:
        if column.name in seen:
            raise DefinitionError("DUPLICATE_COLUMN_NAME", column.at,
                                  "Column name '%s' specified more than once" % column.name)
        seen.add(column.name)


def table_definition(sig, i):
    """(columns, partition columns, table comment, table properties) of the
    definition that starts with the "(" of its column list at significant
    index i; raises DefinitionError on what the service refuses."""
    reader = _Reader(sig)
    columns, i = reader.columns(i)
    partitions, comment = reader.clauses(i)
    _unique(columns + partitions)
    return columns, partitions, comment, reader.table_properties


def column_list(sig, i, existing=()):
    """(columns, index after) of the "( name type, ... )" at i, each new beside
    the existing names; raises DefinitionError."""
    reader = _Reader(sig)
    columns, i = reader.columns(i)
    _unique([Definition(name, "", "", None) for name in existing] + columns)
    return columns, i
