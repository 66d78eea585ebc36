"""The streaming-results endpoint: a finished query's rows as JSON lines."""
from . import prebuilt
from .executions import DEFAULT_PAGE, next_page
from .httpbase import Response
from .protocol import ServiceError
from .queryapi import compact
from .wire import NAMES

# The JSON-lines form names the members in lower camel case.
_LOWER = ["catalogName", "schemaName", "tableName", "name", "label", "type", "precision", "scale", "nullable",
          "caseSensitive"]
# Streams have no page cap of their own; this only bounds one answer.
MAX_STREAM_ROWS = 1000000


def stream_error(message):
    return ServiceError(400, "InvalidRequestException", message, VozoroErrorCode="INVALID_INPUT")


def metadata_line(columns, pascal):
    if pascal:
        return compact({"ColumnInfo": columns})
    return compact({"columnInfo": [{key: column[key[0].upper() + key[1:]] for key in _LOWER}
                                   for column in columns]})


def row_line(row, pascal):
    data, cell = ("Data", "VarCharValue") if pascal else ("data", "varCharValue")
    return compact({data: [{} if v is None else {cell: v} for v in row]})


class Streaming:
    def __init__(self, emulator):
        self.emulator = emulator

    def handle(self, request, shapes):
        if request.method != "GET":
            raise ServiceError(405, "MethodNotAllowedException", "Only GET is served here.")
        params = request.query()
        query_id = params.get("QueryExecutionId", "")
        if not query_id:
            raise stream_error("QueryExecutionId must not be empty.")
        token = params.get("NextToken") or None
        try:
            max_results = int(params.get("MaxResults", DEFAULT_PAGE))
        except ValueError:
            raise stream_error("MaxResults must be an integer.")
        if not 1 <= max_results <= MAX_STREAM_ROWS:
            raise stream_error("MaxResults must be between 1 and %d." % MAX_STREAM_ROWS)
        scripted = self.emulator.faults.take_first("streamBodies")
        if scripted is not None:
            if not isinstance(scripted, str):
                raise stream_error("a scripted stream body is a string")
            return Response(200, scripted, [("Content-Type", "application/json")])
        with self.emulator.lock:
            execution = self.emulator.executions.get(query_id)
            if execution is None:
                raise stream_error("QueryExecution %s was not found" % query_id)
            if execution.state != "SUCCEEDED":
                raise stream_error(execution.not_ready_message())
            answer = prebuilt.serve(execution, token, max_results, True, stream_error)
            if answer is not None:
                return answer
            page = next_page(execution, self.emulator.tokens, token, max_results,
                             self.emulator.faults.knobs["emptyPages"])
            if page is None:
                raise stream_error("The NextToken is not valid for this query.")
            result = execution.result
        if token is not None and "repeat-token" in shapes:
            page.token = token
        pascal = "pascal-case" in shapes
        headers = [("Content-Type", "application/json")]
        lines = [metadata_line(result.columns, pascal)]
        if result.update_count is not None:
            headers.append((NAMES["updateCountHeader"], str(result.update_count)))
        else:
            lines.extend(row_line(row, pascal) for row in page.rows)
            if "bad-line" in shapes:
                lines.insert(min(2, len(lines)), '{"data":[{"varCharValue":"broken"}')
            if "blank-line" in shapes:
                lines.insert(min(2, len(lines)), "")
            if page.token is not None:
                lines.append(page.token + "#corrupt" if "corrupt-token" in shapes else page.token)
        return Response(200, "\n".join(lines), headers)
