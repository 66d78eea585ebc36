"""The catalog model (catalogs, databases, tables with their Vozoro type texts)
and the SQLite files that hold the rows, one file per database.

The same model answers Glue, the metadata API and SHOW/DESCRIBE.
"""
import json
import os
import sqlite3

from . import functions, values

DEFAULT_CATALOG = "AwsDataCatalog"
INFORMATION_SCHEMA = "information_schema"
# The tables of the service's information_schema and their columns; the
# emulator computes the rows of those of INFORMATION_COMPUTED from its
# catalog, and none of the others.
_V = "varchar"
INFORMATION_TABLES = {
    "applicable_roles": [("grantee", _V), ("grantee_type", _V), ("role_name", _V), ("is_grantable", _V)],
    "columns": [("table_catalog", _V), ("table_schema", _V), ("table_name", _V), ("column_name", _V),
                ("ordinal_position", "bigint"), ("column_default", _V), ("is_nullable", _V), ("data_type", _V)],
    "enabled_roles": [("role_name", _V)],
    "roles": [("role_name", _V)],
    "schemata": [("catalog_name", _V), ("schema_name", _V)],
    "table_privileges": [("grantor", _V), ("grantor_type", _V), ("grantee", _V), ("grantee_type", _V),
                         ("table_catalog", _V), ("table_schema", _V), ("table_name", _V), ("privilege_type", _V),
                         ("is_grantable", _V), ("with_hierarchy", _V)],
    "tables": [("table_catalog", _V), ("table_schema", _V), ("table_name", _V), ("table_type", _V)],
    "views": [("table_catalog", _V), ("table_schema", _V), ("table_name", _V), ("view_definition", _V)],
}
INFORMATION_COMPUTED = {"columns", "schemata", "tables"}
# The service's columns of these tables that SELECT * leaves out, which the
# emulator does not compute.
INFORMATION_HIDDEN = {"columns": ("comment", "extra_info"), "tables": ("table_comment",)}


class CatalogError(ValueError):
    pass


class Column:
    def __init__(self, name, vtype, comment=""):
        self.name = name.lower()
        self.type = vtype.strip().lower()
        self.comment = comment or ""

    def wire(self):
        out = {"Name": self.name, "Type": self.type}
        if self.comment:
            out["Comment"] = self.comment
        return out


class Table:
    def __init__(self, name, columns, partition_keys=(), table_type="EXTERNAL_TABLE", comment="", properties=()):
        self.name = name.lower()
        self.columns = list(columns)
        self.partition_keys = list(partition_keys)
        self.table_type = table_type
        self.comment = comment
        self.properties = list(properties)   # (key, value) of its TBLPROPERTIES

    def all_columns(self):
        return self.columns + self.partition_keys


class Database:
    def __init__(self, name, path):
        self.name = name.lower()
        self.path = path
        self.tables = {}


class Catalog:
    def __init__(self, name, ctype):
        self.name = name
        self.type = ctype
        self.databases = {}


def _quote(name):
    return '"' + name.replace('"', '""') + '"'


def _columns(specs):
    out = []
    for spec in specs or []:
        if isinstance(spec, dict):
            out.append(Column(spec["name"], spec["type"], spec.get("comment", "")))
        elif isinstance(spec, (list, tuple)) and len(spec) in (2, 3):
            out.append(Column(*spec))
        else:
            raise CatalogError("a column is {\"name\", \"type\", \"comment\"} or [name, type, comment]")
    return out


def _stored(value, column):
    """A seed value as SQLite keeps it under the column's type."""
    if value is None:
        return None
    base = values.base_name(column.type)
    if base in ("varbinary", "binary") and isinstance(value, str):
        return bytes.fromhex(value.replace(" ", ""))
    if isinstance(value, (list, dict)):
        return json.dumps(value)
    if isinstance(value, bool):
        return 1 if value else 0
    return value


class CatalogStore:
    """Catalogs and their SQLite files; callers hold the emulator lock."""

    def __init__(self, directory):
        self.directory = directory
        self.catalogs = {}
        self._files = 0
        # Each change of the catalogs counts one; information_schema is written anew after one.
        self._changes = 0
        self._information = {}
        self.clear()

    def clear(self):
        for catalog in self.catalogs.values():
            for database in catalog.databases.values():
                if os.path.exists(database.path):
                    os.remove(database.path)
        self._changes += 1
        self.catalogs = {DEFAULT_CATALOG.lower(): Catalog(DEFAULT_CATALOG, "GLUE")}
        self.create_database(DEFAULT_CATALOG, "default")

    def catalog(self, name):
        return self.catalogs.get((name or DEFAULT_CATALOG).lower())

    def database(self, catalog, name):
        """A database of the catalog, information_schema too (which no listing of its databases holds)."""
        c = self.catalog(catalog)
        if c is None or name is None:
            return None
        if name.lower() == INFORMATION_SCHEMA:
            return self._information_schema(c)
        return c.databases.get(name.lower())

    def _information_schema(self, catalog):
        """The catalog's information_schema, its rows those of the catalog as it stands."""
        kept = self._information.get(catalog.name.lower())
        if kept is not None and kept[0] == self._changes:
            return kept[1]
        path = os.path.join(self.directory, "information_schema-%d.sqlite" % (len(self._information) + 1))
        if kept is not None:
            path = kept[1].path
        if os.path.exists(path):
            os.remove(path)
        database = Database(INFORMATION_SCHEMA, path)
        tables = {name: Table(name, [Column(n, t) for n, t in columns], table_type="BASE TABLE")
                  for name, columns in INFORMATION_TABLES.items()}
        schemata = sorted([INFORMATION_SCHEMA] + list(catalog.databases))
        listed = [(d, t) for d in sorted(catalog.databases) for t in sorted(catalog.databases[d].tables.values(),
                                                                          key=lambda t: t.name)]
        listed += [(INFORMATION_SCHEMA, tables[name]) for name in sorted(tables)]
        name = catalog.name.lower()
        rows = {
            "schemata": [(name, schema) for schema in schemata],
            "tables": [(name, d, t.name, "VIEW" if t.table_type == "VIRTUAL_VIEW" else "BASE TABLE")
                       for d, t in listed],
            "columns": [(name, d, t.name, c.name, k, None, "YES", functions.type_name(c.type))
                        for d, t in listed for k, c in enumerate(t.all_columns(), 1)],
        }
        connection = sqlite3.connect(path)
        try:
            for table in tables.values():
                columns = table.all_columns()
                connection.execute("CREATE TABLE %s (%s)" % (_quote(table.name), ", ".join(
                    _quote(c.name) + " " + values.sqlite_affinity(c.type) for c in columns)))
                connection.executemany("INSERT INTO %s VALUES (%s)" % (_quote(table.name), ", ".join(
                    "?" * len(columns))), rows.get(table.name, []))
            connection.commit()
        finally:
            connection.close()
        database.tables = tables
        self._information[catalog.name.lower()] = (self._changes, database)
        return database

    def table(self, catalog, database, name):
        d = self.database(catalog, database)
        return d.tables.get(name.lower()) if d is not None and name is not None else None

    def create_database(self, catalog, name):
        c = self.catalog(catalog)
        self._changes += 1
        if c is None:
            raise CatalogError("Catalog %s does not exist" % catalog)
        if name.lower() not in c.databases:
            self._files += 1
            path = os.path.join(self.directory, "db%d.sqlite" % self._files)
            sqlite3.connect(path).close()
            c.databases[name.lower()] = Database(name, path)
        return c.databases[name.lower()]

    def create_table(self, catalog, database, table, rows=()):
        self._changes += 1
        d = self.database(catalog, database)
        if d is None:
            raise CatalogError("Schema %s does not exist" % database)
        columns = table.all_columns()
        connection = sqlite3.connect(d.path)
        values.register_collations(connection)
        try:
            connection.execute("DROP TABLE IF EXISTS " + _quote(table.name))
            connection.execute("CREATE TABLE %s (%s)" % (_quote(table.name), ", ".join(
                _quote(c.name) + " " + values.sqlite_affinity(c.type) for c in columns)))
            if rows:
                marks = ", ".join("?" * len(columns))
                connection.executemany("INSERT INTO %s VALUES (%s)" % (_quote(table.name), marks),
                                       [[_stored(v, c) for v, c in zip(row, columns)] for row in rows])
            connection.commit()
        finally:
            connection.close()
        d.tables[table.name] = table

    def add_columns(self, catalog, database, name, columns):
        """Adds the columns after the table's others, before its partition keys, NULL in every row."""
        self._changes += 1
        d = self.database(catalog, database)
        table = d.tables[name.lower()]
        connection = sqlite3.connect(d.path)
        values.register_collations(connection)
        try:
            kept = ", ".join(_quote(c.name) for c in table.columns)
            keys = "".join(", " + _quote(c.name) for c in table.partition_keys)
            wide = Table("_vz_widened", table.columns + list(columns), table.partition_keys)
            connection.execute("CREATE TABLE %s (%s)" % (_quote(wide.name), ", ".join(
                _quote(c.name) + " " + values.sqlite_affinity(c.type) for c in wide.all_columns())))
            connection.execute("INSERT INTO %s SELECT %s%s%s FROM %s" % (
                _quote(wide.name), kept, ", NULL" * len(columns), keys, _quote(table.name)))
            connection.execute("DROP TABLE " + _quote(table.name))
            connection.execute("ALTER TABLE %s RENAME TO %s" % (_quote(wide.name), _quote(table.name)))
            connection.commit()
        finally:
            connection.close()
        table.columns += list(columns)

    def drop_table(self, catalog, database, name):
        self._changes += 1
        d = self.database(catalog, database)
        connection = sqlite3.connect(d.path)
        try:
            connection.execute("DROP TABLE IF EXISTS " + _quote(name.lower()))
            connection.commit()
        finally:
            connection.close()
        d.tables.pop(name.lower(), None)

    def drop_database(self, catalog, name):
        self._changes += 1
        c = self.catalog(catalog)
        d = c.databases.pop(name.lower())
        if os.path.exists(d.path):
            os.remove(d.path)

    def load(self, spec):
        """Adds the catalogs, databases and tables of a seed's "catalogs" member."""
        if not isinstance(spec, dict):
            raise CatalogError("\"catalogs\" is an object of catalog name to catalog")
        for cname, cspec in spec.items():
            cspec = cspec or {}
            if cname.lower() not in self.catalogs:
                self.catalogs[cname.lower()] = Catalog(cname, cspec.get("type", "HIVE"))
            for dname, dspec in (cspec.get("databases") or {}).items():
                self.create_database(cname, dname)
                for tname, tspec in ((dspec or {}).get("tables") or {}).items():
                    table = Table(tname, _columns(tspec.get("columns")), _columns(tspec.get("partitionKeys")),
                                  tspec.get("tableType", "EXTERNAL_TABLE"), tspec.get("comment", ""))
                    if not table.all_columns():
                        raise CatalogError("table %s has no columns" % tname)
                    rows = tspec.get("rows") or []
                    for row in rows:
                        if not isinstance(row, list) or len(row) != len(table.all_columns()):
                            raise CatalogError("a row of %s does not have one value per column" % tname)
                    self.create_table(cname, dname, table, rows)


DEMO = {
    "AwsDataCatalog": {
        "databases": {
            "sampledb": {
                "tables": {
                    "orders": {
                        "columns": [["id", "int", "order number"], ["customer", "varchar(40)", ""],
                                    ["amount", "decimal(10,2)", ""], ["placed", "date", ""],
                                    ["paid", "boolean", ""], ["tags", "array<string>", ""]],
                        "partitionKeys": [["region", "string", ""]],
                        "rows": [[1, "O'Brien", 12.5, "2024-01-31", True, "[new, gift]", "eu"],
                                 [2, "Chen", 7.25, "2024-02-01", False, "[]", "us"],
                                 [3, None, 100, "2024-02-03", True, None, "eu"]],
                    },
                    "recent_orders": {
                        "tableType": "VIRTUAL_VIEW",
                        "columns": [["id", "int", ""], ["placed", "date", ""]],
                        "rows": [[3, "2024-02-03"]],
                    },
                },
            },
        },
    },
}

# The README demo's table of every common scalar kind (with NULLs), and a
# result large enough to span several pages and stream blocks, for the
# acceptance suite of the ODBC clients.
DEMO["AwsDataCatalog"]["databases"]["sampledb"]["tables"].update({
    "shipments": {
        "columns": [["id", "int", ""], ["amount", "decimal(12,3)", ""], ["note", "varchar(40)", ""],
                    ["shipped", "date", ""], ["updated", "timestamp", ""]],
        "rows": [[1, "1234.500", "fragile", "2024-01-31", "2024-01-31 08:15:30.000"],
                 [2, "-0.250", None, "2024-02-29", "2024-02-29 23:59:59.999"],
                 [3, None, "late", None, None]],
    },
    "numbers": {
        "columns": [["id", "int", ""], ["label", "varchar(20)", ""]],
        "rows": [[n, "row-%04d" % n] for n in range(1, 2501)],
    },
})
