"""The Glue Data Catalog operations the driver calls ("AWSGlue.<Op>")."""
from .catalog import DEFAULT_CATALOG
from .protocol import Members, ServiceError, json_body
from .queryapi import ok


def invalid_input(message):
    return ServiceError(400, "InvalidInputException", message)


def not_found(message):
    return ServiceError(400, "EntityNotFoundException", message)


def glue_columns(columns):
    return [c.wire() for c in columns]


class Glue:
    def __init__(self, emulator):
        self.emulator = emulator
        self.operations = {
            "GetCatalogImportStatus": self.import_status,
            "GetDatabases": self.databases,
            "GetTables": self.tables,
            "GetTable": self.table,
        }

    def catalog(self):
        return self.emulator.store.catalog(DEFAULT_CATALOG)

    def database(self, m):
        name = m.text("DatabaseName", required=True, low=1, high=255)
        database = self.catalog().databases.get(name.lower())
        if database is None:
            raise not_found("Database %s not found." % name)
        return database

    @staticmethod
    def table_wire(database, table):
        return {"Name": table.name, "DatabaseName": database.name, "TableType": table.table_type,
                "StorageDescriptor": {"Columns": glue_columns(table.columns)},
                "PartitionKeys": glue_columns(table.partition_keys)}

    def import_status(self, request, shapes):
        Members(json_body(request), invalid_input).text("CatalogId", high=255)
        return ok({"ImportStatus": {"ImportCompleted": bool(self.emulator.faults.knob("importCompleted"))}})

    def page(self, m, key, items, list_name):
        return self.emulator.list_page(m, key, items, list_name, 1000, 100)

    def databases(self, request, shapes):
        m = Members(json_body(request), invalid_input)
        with self.emulator.lock:
            renames = self.emulator.faults.knob("glueRenames") or {}
            items = [{"Name": renames.get(d.name, d.name)} for d in self.catalog().databases.values()]
            return self.page(m, ("glue-databases",), items, "DatabaseList")

    def tables(self, request, shapes):
        m = Members(json_body(request), invalid_input)
        with self.emulator.lock:
            database = self.database(m)
            m.text("Expression", high=2048)
            items = [self.table_wire(database, t) for t in database.tables.values()]
            return self.page(m, ("glue-tables", database.name), items, "TableList")

    def table(self, request, shapes):
        m = Members(json_body(request), invalid_input)
        with self.emulator.lock:
            database = self.database(m)
            name = m.text("Name", required=True, low=1, high=255)
            table = database.tables.get(name.lower())
            if table is None:
                raise not_found("Table %s not found." % name)
            return ok({"Table": self.table_wire(database, table)})
