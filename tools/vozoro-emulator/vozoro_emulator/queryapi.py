"""The Vozoro query API and metadata API (AWS JSON 1.1, "VoririVozoro.<Op>")."""
import json
import re

from . import prebuilt
from .executions import DEFAULT_PAGE, Execution, apply_script, next_page, run_sql
from .httpbase import Response, json_response
from .protocol import Members, ServiceError, invalid_request, json_body

ENCRYPTION_OPTIONS = ("SSE_S3", "SSE_KMS", "CSE_KMS")
_STATEMENT_NAME = re.compile(r"^[a-zA-Z_][a-zA-Z0-9_@:]{0,255}$")


def metadata_error(message):
    return ServiceError(400, "MetadataException", message)


def compact(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False)


def ok(obj):
    return json_response(200, obj, [("Content-Type", "application/x-amz-json-1.1")])


class QueryApi:
    def __init__(self, emulator):
        self.emulator = emulator
        self.operations = {
            "StartQueryExecution": self.start,
            "GetQueryExecution": self.get_execution,
            "StopQueryExecution": self.stop,
            "GetQueryResults": self.results,
            "CreatePreparedStatement": self.create_prepared,
            "DeletePreparedStatement": self.delete_prepared,
            "ListDataCatalogs": self.list_catalogs,
            "ListDatabases": self.list_databases,
            "ListTableMetadata": self.list_tables,
            "GetTableMetadata": self.get_table,
        }

    def execution(self, members):
        query_id = members.text("QueryExecutionId", required=True, low=1, high=128)
        execution = self.emulator.executions.get(query_id)
        if execution is None:
            raise invalid_request("QueryExecution %s was not found" % query_id, VozoroErrorCode="INVALID_INPUT")
        return execution

    # -- query lifecycle ------------------------------------------------------

    def start(self, request, shapes):
        m = Members(json_body(request))
        query = m.text("QueryString", required=True, low=1, high=262144)
        token = m.text("ClientRequestToken", low=32, high=128)
        context = m.obj("QueryExecutionContext") or {}
        database = m.text("Database", high=255, body=context)
        catalog = m.text("Catalog", low=1, high=256, body=context)
        result_config = m.obj("ResultConfiguration") or {}
        m.text("OutputLocation", body=result_config)
        encryption = m.obj("EncryptionConfiguration", body=result_config)
        if encryption is not None:
            option = m.text("EncryptionOption", required=True, body=encryption)
            if option not in ENCRYPTION_OPTIONS:
                raise invalid_request("EncryptionOption must be one of " + ", ".join(ENCRYPTION_OPTIONS) + ".")
            if option != "SSE_S3" and not m.text("KmsKey", body=encryption):
                raise invalid_request("KmsKey is required for the encryption option " + option + ".")
        workgroup = m.text("WorkGroup", low=1, high=128)
        if workgroup is not None and workgroup not in self.emulator.workgroups():
            raise invalid_request("WorkGroup %s is not found." % workgroup)
        reuse = m.obj("ResultReuseConfiguration")
        if reuse is not None:
            by_age = m.obj("ResultReuseByAgeConfiguration", body=reuse)
            if by_age is not None:
                m.boolean("Enabled", required=True, body=by_age)
                m.integer("MaxAgeInMinutes", 0, 10080, body=by_age)
        with self.emulator.lock:
            if token is not None and token in self.emulator.request_tokens:
                return ok({"QueryExecutionId": self.emulator.request_tokens[token]})
            execution = Execution(query, database or "default", catalog or "AwsDataCatalog", workgroup or "primary",
                                  {k: v for k, v in m.body.items() if k in ("QueryExecutionContext",
                                                                              "ResultConfiguration")})
            knobs = self.emulator.faults.knobs
            script = self.emulator.find_script(query)
            if script is not None:
                apply_script(execution, script, knobs)
            else:
                run_sql(execution, self.emulator.engine, knobs, request.access_key)
            execution.settle_initial_state()
            self.emulator.executions[execution.id] = execution
            if token is not None:
                self.emulator.request_tokens[token] = execution.id
        return ok({"QueryExecutionId": execution.id})

    def get_execution(self, request, shapes):
        m = Members(json_body(request))
        with self.emulator.lock:
            execution = self.execution(m)
            execution.poll()
            status = {"State": execution.state, "SubmissionDateTime": execution.submitted}
            if execution.state == "FAILED":
                status["StateChangeReason"] = execution.reason
            result = execution.result
            kind = "DDL" if result is not None and result.kind == "ddl" else "DML"
            if result is not None and result.kind in ("show", "describe", "prepare", "deallocate"):
                kind = "UTILITY"
            body = {"QueryExecution": dict(execution.request, **{
                "QueryExecutionId": execution.id,
                "Query": execution.query,
                "StatementType": kind,
                "WorkGroup": execution.workgroup,
                "Status": status,
                "Statistics": {"ResultReuseInformation": {"ReusedPreviousResult": execution.reused}},
            })}
        return ok(body)

    def stop(self, request, shapes):
        m = Members(json_body(request))
        with self.emulator.lock:
            self.execution(m).request_stop(self.emulator.faults.knobs["stopMode"])
        return ok({})

    def results(self, request, shapes):
        m = Members(json_body(request))
        max_results = m.integer("MaxResults", 1, 1000, DEFAULT_PAGE)
        token = m.text("NextToken", low=1, high=1024)
        with self.emulator.lock:
            execution = self.execution(m)
            if execution.state != "SUCCEEDED":
                raise invalid_request(execution.not_ready_message(), VozoroErrorCode="INVALID_INPUT")
            answer = prebuilt.serve(execution, token, max_results, False,
                                    lambda message: invalid_request(message, VozoroErrorCode="INVALID_INPUT"))
            if answer is not None:
                return answer
            page = next_page(execution, self.emulator.tokens, token, max_results,
                             self.emulator.faults.knobs["emptyPages"])
            if page is None:
                raise invalid_request("The NextToken is not valid for this query.", VozoroErrorCode="INVALID_INPUT")
            result = execution.result
        if token is not None and "repeat-token" in shapes:
            # The page points back at itself: its rows again, for ever.
            page.token = token
        body = {
            "UpdateCount": result.update_count or 0,
            "ResultSet": {
                "Rows": [{"Data": [{} if v is None else {"VarCharValue": v} for v in row]} for row in page.rows],
                "ResultSetMetadata": {"ColumnInfo": result.columns},
            },
        }
        if page.token is not None:
            body["NextToken"] = page.token
        return self.page_response(body, page.token, shapes)

    @staticmethod
    def page_response(body, token, shapes):
        text = compact(body)
        if token is not None and "spaced-token" in shapes:
            text = text.replace('"NextToken":"', '"NextToken" : "')
        if token is not None and "escaped-token" in shapes:
            text = text.replace('"NextToken":"' + token, '"NextToken":"' + token.replace("/", "\\/"))
        if "invalid-json" in shapes:
            text = text[:-1] + ',"Rows":'
        return Response(200, text, [("Content-Type", "application/x-amz-json-1.1")])

    # -- prepared statements --------------------------------------------------

    def statement_key(self, m):
        name = m.text("StatementName", required=True, low=1, high=256)
        if not _STATEMENT_NAME.match(name):
            raise invalid_request("StatementName %s is not a valid statement name." % name)
        # The driver sends an empty work group when none is configured.
        workgroup = m.text("WorkGroup", required=True, high=128) or "primary"
        if workgroup not in self.emulator.workgroups():
            raise invalid_request("WorkGroup %s is not found." % workgroup)
        return workgroup, name.lower()

    def create_prepared(self, request, shapes):
        m = Members(json_body(request))
        key = self.statement_key(m)
        statement = m.text("QueryStatement", required=True, low=1, high=262144)
        m.text("Description", high=1024)
        with self.emulator.lock:
            if key in self.emulator.prepared:
                raise invalid_request("Prepared statement %s already exists." % key[1])
            self.emulator.prepared[key] = statement
        return ok({})

    def delete_prepared(self, request, shapes):
        m = Members(json_body(request))
        key = self.statement_key(m)
        with self.emulator.lock:
            if self.emulator.prepared.pop(key, None) is None:
                raise ServiceError(400, "ResourceNotFoundException", "Prepared statement %s was not found." % key[1])
        return ok({})

    # -- metadata API ----------------------------------------------------------

    def listing(self, m, key, items, list_name):
        return self.emulator.list_page(m, key, items, list_name, 50, self.emulator.faults.knobs["metadataPageSize"])

    def list_catalogs(self, request, shapes):
        m = Members(json_body(request))
        with self.emulator.lock:
            items = [{"CatalogName": c.name, "Type": c.type} for c in self.emulator.store.catalogs.values()]
            return self.listing(m, ("catalogs",), items, "DataCatalogsSummary")

    def catalog_database(self, m, need_database=True):
        catalog_name = m.text("CatalogName", required=True, low=1, high=256)
        catalog = self.emulator.store.catalog(catalog_name)
        if catalog is None:
            raise metadata_error("Catalog %s was not found." % catalog_name)
        if not need_database:
            return catalog, None
        database_name = m.text("DatabaseName", required=True, low=1, high=128)
        database = catalog.databases.get(database_name.lower())
        if database is None:
            raise metadata_error("Database %s was not found." % database_name)
        return catalog, database

    @staticmethod
    def table_metadata(table):
        return {"Name": table.name, "TableType": table.table_type,
                "Columns": [c.wire() for c in table.columns],
                "PartitionKeys": [c.wire() for c in table.partition_keys]}

    def list_databases(self, request, shapes):
        m = Members(json_body(request))
        with self.emulator.lock:
            catalog, _ = self.catalog_database(m, need_database=False)
            items = [{"Name": d.name} for d in catalog.databases.values()]
            return self.listing(m, ("databases", catalog.name), items, "DatabaseList")

    def list_tables(self, request, shapes):
        m = Members(json_body(request))
        with self.emulator.lock:
            catalog, database = self.catalog_database(m)
            items = [self.table_metadata(t) for t in database.tables.values()]
            return self.listing(m, ("tables", catalog.name, database.name), items, "TableMetadataList")

    def get_table(self, request, shapes):
        m = Members(json_body(request))
        with self.emulator.lock:
            catalog, database = self.catalog_database(m)
            name = m.text("TableName", required=True, low=1, high=128)
            table = database.tables.get(name.lower())
            if table is None:
                raise metadata_error("Table %s.%s was not found." % (database.name, name))
            return ok({"TableMetadata": self.table_metadata(table)})
