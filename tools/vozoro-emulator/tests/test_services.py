import base64
import json
import unittest
import urllib.parse
import xml.etree.ElementTree as ET

import helpers
from helpers import GLUE, VOZORO, Client, run_query
from test_query import COUNT_TO_2500

STS_NS = {"s": "https://sts.amazonaws.com/doc/2011-06-15/"}
SAML = base64.b64encode(b"<samlp:Response xmlns:samlp='urn:oasis:names:tc:SAML:2.0:protocol'/>").decode()
FORM = {"Content-Type": "application/x-www-form-urlencoded"}


def stream(query_id, token=None, max_results=1000, **kwargs):
    query = [("QueryExecutionId", query_id)] + ([("NextToken", token)] if token else []) + \
            [("MaxResults", str(max_results))]
    return Client("streaming").request("GET", "/", query, {"x-amz-api-version": "2018-03-20"}, service="vozoro",
                                       **kwargs)


def sts(members, **kwargs):
    body = urllib.parse.urlencode(dict({"Version": "2011-06-15"}, **members), quote_via=urllib.parse.quote).encode()
    return Client("sts").request("POST", "/", (), FORM, body, **kwargs)


class Streaming(unittest.TestCase):
    def setUp(self):
        helpers.reset()
        self.client = Client()

    def test_lines_labels_and_token(self):
        query_id, _ = run_query(self.client, COUNT_TO_2500)
        first = stream(query_id, max_results=2000)
        self.assertEqual(200, first.status, first.body)
        lines = first.text.split("\n")
        self.assertEqual(2003, len(lines))                       # metadata, labels, 2000 rows, token
        self.assertEqual("n", json.loads(lines[0])["columnInfo"][0]["name"])
        self.assertEqual({"data": [{"varCharValue": "n"}]}, json.loads(lines[1]))
        self.assertEqual({"data": [{"varCharValue": "2000"}]}, json.loads(lines[-2]))
        self.assertNotIn("", lines)
        token = lines[-1]
        second = stream(query_id, token, max_results=2000).text.split("\n")
        self.assertEqual(501, len(second))                       # metadata again, the last 500, no token
        self.assertEqual({"data": [{"varCharValue": "2001"}]}, json.loads(second[1]))
        journaled = helpers.journal("Streaming.GetQueryResultsStream")[-1]
        self.assertEqual(token, urllib.parse.unquote(journaled["query"].split("NextToken=")[1].split("&")[0]))

    def test_row_count_statement_has_the_update_count_header(self):
        query_id, _ = run_query(self.client,
                                "INSERT INTO orders VALUES (9, 'Z', 1, DATE '2024-03-01', false, NULL, 'eu')")
        answer = stream(query_id)
        self.assertEqual("1", answer.headers["x-amzn-vozoro-update-count"])
        self.assertEqual(1, len(answer.text.split("\n")))

    def test_refusals(self):
        done, _ = run_query(self.client, "SELECT 1")
        helpers.faults(runningPolls="hold")
        running = Client().call(VOZORO + "StartQueryExecution", {"QueryString": "SELECT 1"}).json["QueryExecutionId"]
        for query_id, token in [("", None), ("nope", None), (running, None), (done, "VZ1+never/issued=")]:
            with self.subTest(query_id=query_id, token=token):
                answer = stream(query_id, token)
                self.assertEqual((400, "InvalidRequestException"), (answer.status, answer.error))
                self.assertEqual({"__type", "VozoroErrorCode", "Message"}, set(answer.json))


class GlueAndMetadata(unittest.TestCase):
    def setUp(self):
        helpers.reset()
        self.client = Client()
        helpers.control("POST", "/catalog", {"catalogs": {"AwsDataCatalog": {"databases": {
            "db%02d" % i: {} for i in range(5)}}, "lambda_cat": {"type": "LAMBDA"}}})

    def follow(self, target, members, list_name, service, **page):
        names, token, calls = [], None, 0
        while True:
            answer = self.client.call(target, dict(members, **({"NextToken": token} if token else {}), **page),
                                      service=service)
            self.assertEqual(200, answer.status, answer.body)
            calls += 1
            names += [e.get("Name") or e.get("CatalogName") for e in answer.json[list_name]]
            token = answer.json.get("NextToken")
            if not token:
                return names, calls

    def test_glue_paging_and_tables(self):
        self.assertTrue(self.client.call(GLUE + "GetCatalogImportStatus", {}, service="glue")
                        .json["ImportStatus"]["ImportCompleted"])
        names, calls = self.follow(GLUE + "GetDatabases", {}, "DatabaseList", "glue", MaxResults=2)
        self.assertEqual(["default", "sampledb", "db00", "db01", "db02", "db03", "db04"], names)
        self.assertEqual(4, calls)
        tables = self.client.call(GLUE + "GetTables", {"DatabaseName": "sampledb"}, service="glue").json["TableList"]
        self.assertEqual({"orders": "EXTERNAL_TABLE", "recent_orders": "VIRTUAL_VIEW", "shipments": "EXTERNAL_TABLE",
                          "numbers": "EXTERNAL_TABLE"},
                         {t["Name"]: t["TableType"] for t in tables})
        table = self.client.call(GLUE + "GetTable", {"DatabaseName": "sampledb", "Name": "Orders"},
                                 service="glue").json["Table"]
        self.assertEqual({"Name": "id", "Type": "int", "Comment": "order number"},
                         table["StorageDescriptor"]["Columns"][0])
        self.assertEqual([{"Name": "region", "Type": "string"}], table["PartitionKeys"])

    def test_glue_not_found(self):
        for target, members in [("GetTables", {"DatabaseName": "nope"}),
                                ("GetTable", {"DatabaseName": "sampledb", "Name": "nope"})]:
            with self.subTest(target):
                answer = self.client.call(GLUE + target, members, service="glue")
                self.assertEqual((400, "EntityNotFoundException"), (answer.status, answer.error))

    def test_metadata_api(self):
        helpers.faults(metadataPageSize=1)
        catalogs, calls = self.follow(VOZORO + "ListDataCatalogs", {}, "DataCatalogsSummary", "vozoro")
        self.assertEqual((["AwsDataCatalog", "lambda_cat"], 2), (catalogs, calls))
        databases, _ = self.follow(VOZORO + "ListDatabases", {"CatalogName": "AwsDataCatalog"}, "DatabaseList",
                                   "vozoro")
        self.assertEqual(7, len(databases))
        tables, _ = self.follow(VOZORO + "ListTableMetadata", {"CatalogName": "AwsDataCatalog",
                                                               "DatabaseName": "sampledb"},
                                "TableMetadataList", "vozoro")
        self.assertEqual(["orders", "recent_orders", "shipments", "numbers"], tables)
        table = self.client.call(VOZORO + "GetTableMetadata", {"CatalogName": "AwsDataCatalog",
                                                               "DatabaseName": "sampledb", "TableName": "orders"})
        self.assertEqual({"Name": "amount", "Type": "decimal(10,2)"}, table.json["TableMetadata"]["Columns"][2])
        for members in [{"CatalogName": "nope", "DatabaseName": "x", "TableName": "y"},
                        {"CatalogName": "AwsDataCatalog", "DatabaseName": "nope", "TableName": "y"},
                        {"CatalogName": "AwsDataCatalog", "DatabaseName": "sampledb", "TableName": "nope"}]:
            with self.subTest(members):
                answer = self.client.call(VOZORO + "GetTableMetadata", members)
                self.assertEqual((400, "MetadataException"), (answer.status, answer.error))


class Identity(unittest.TestCase):
    def setUp(self):
        helpers.reset()

    def credentials(self, answer, action):
        root = ET.fromstring(answer.body)
        creds = root.find("s:%sResult/s:Credentials" % action, STS_NS)
        return {child.tag.split("}")[1]: child.text for child in creds}

    def test_assume_role_then_the_issued_key_works_only_with_its_token(self):
        answer = sts({"Action": "AssumeRole", "RoleArn": "arn:aws:iam::123456789012:role/reader",
                      "RoleSessionName": "s1"}, service="sts")
        self.assertEqual(200, answer.status, answer.body)
        creds = self.credentials(answer, "AssumeRole")
        self.assertTrue(creds["Expiration"].endswith("Z"))
        key = (creds["AccessKeyId"], creds["SecretAccessKey"])
        api = Client()
        self.assertEqual(200, api.call(VOZORO + "ListDataCatalogs", {}, key=key, token=creds["SessionToken"]).status)
        refused = api.call(VOZORO + "ListDataCatalogs", {}, key=key)
        self.assertEqual((400, "UnrecognizedClientException"), (refused.status, refused.error))
        unsigned = sts({"Action": "AssumeRole", "RoleArn": "arn:aws:iam::1:role/r", "RoleSessionName": "s"})
        self.assertEqual(403, unsigned.status)
        self.assertIn("<Code>MissingAuthenticationToken</Code>", unsigned.text)

    def test_unsigned_federation_actions(self):
        saml = sts({"Action": "AssumeRoleWithSAML", "RoleArn": "arn:aws:iam::1:role/r",
                    "PrincipalArn": "arn:aws:iam::1:saml-provider/p", "SAMLAssertion": SAML, "DurationSeconds": "900"})
        self.assertEqual(200, saml.status, saml.body)
        self.assertTrue(self.credentials(saml, "AssumeRoleWithSAML")["AccessKeyId"].startswith("ASIA"))
        web = sts({"Action": "AssumeRoleWithWebIdentity", "RoleArn": "arn:aws:iam::1:role/r",
                   "RoleSessionName": "w", "WebIdentityToken": "aGVhZA.Ym9keQ.c2ln"})
        self.assertEqual(200, web.status, web.body)

    def test_sts_refusals(self):
        base = {"RoleArn": "arn:aws:iam::1:role/r", "PrincipalArn": "arn:aws:iam::1:saml-provider/p"}
        cases = [
            (dict(base, Action="AssumeRoleWithSAML", SAMLAssertion=SAML, DurationSeconds="899"), "ValidationError"),
            (dict(base, Action="AssumeRoleWithSAML", SAMLAssertion=SAML, DurationSeconds="43201"), "ValidationError"),
            (dict(base, Action="AssumeRoleWithSAML", SAMLAssertion="bm90IHhtbA=="), "InvalidIdentityToken"),
            (dict(base, Action="AssumeRoleWithSAML", SAMLAssertion="%%%"), "InvalidIdentityToken"),
            (dict(base, Action="AssumeRoleWithWebIdentity", RoleSessionName="w", WebIdentityToken="a.b"),
             "InvalidIdentityToken"),
        ]
        for members, code in cases:
            with self.subTest(members=members):
                answer = sts(members)
                self.assertEqual(400, answer.status)
                root = ET.fromstring(answer.body)
                self.assertEqual(code, root.find("s:Error/s:Code", STS_NS).text)
                self.assertEqual("Sender", root.find("s:Error/s:Type", STS_NS).text)
                self.assertTrue(root.find("s:RequestId", STS_NS).text)

    def test_lake_formation(self):
        client = Client("sts")
        members = {"SAMLAssertion": SAML, "RoleArn": "arn:aws:iam::1:role/r",
                   "PrincipalArn": "arn:aws:iam::1:saml-provider/p", "DurationSeconds": 3600}
        answer = client.request("POST", "/AssumeDecoratedRoleWithSAML", (), {"Content-Type": "application/json"},
                                json.dumps(members).encode())
        self.assertEqual(200, answer.status, answer.body)
        self.assertIsInstance(answer.json["Expiration"], int)
        self.assertEqual(200, Client().call(VOZORO + "ListDataCatalogs", {}, key=(
            answer.json["AccessKeyId"], answer.json["SecretAccessKey"]), token=answer.json["SessionToken"]).status)
        for broken, error in [(dict(members, SAMLAssertion="bm90IHhtbA=="), "AccessDeniedException"),
                              ({"RoleArn": "x"}, "InvalidInputException")]:
            with self.subTest(error):
                refused = client.request("POST", "/AssumeDecoratedRoleWithSAML", (),
                                         {"Content-Type": "application/json"}, json.dumps(broken).encode())
                self.assertEqual((400, error), (refused.status, refused.headers["x-amzn-errortype"]))

    def test_instance_metadata(self):
        imds = Client("imds")
        role_path = "/latest/meta-data/iam/security-credentials/"
        self.assertEqual(401, imds.request("GET", role_path).status)
        for ttl in ("0", "21601", "x"):
            with self.subTest(ttl=ttl):
                refused = imds.request("PUT", "/latest/api/token", headers={"X-aws-ec2-metadata-token-ttl-seconds": ttl})
                self.assertEqual(400, refused.status)
        token = imds.request("PUT", "/latest/api/token",
                             headers={"X-aws-ec2-metadata-token-ttl-seconds": "60"}).text
        role = imds.request("GET", role_path, headers={"X-aws-ec2-metadata-token": token}).text
        self.assertEqual("vozoro-emulator-role", role)
        creds = imds.request("GET", role_path + role, headers={"X-aws-ec2-metadata-token": token}).json
        self.assertEqual("Success", creds["Code"])
        self.assertEqual(200, Client().call(VOZORO + "ListDataCatalogs", {}, key=(
            creds["AccessKeyId"], creds["SecretAccessKey"]), token=creds["Token"]).status)
        self.assertEqual(401, imds.request("GET", role_path + role,
                                           headers={"X-aws-ec2-metadata-token": "stale"}).status)

    def test_expired_issued_key_is_refused(self):
        helpers.faults(credentialLifetime=0)
        answer = sts({"Action": "AssumeRoleWithWebIdentity", "RoleArn": "arn:aws:iam::1:role/r",
                      "RoleSessionName": "w", "WebIdentityToken": "a.b.c"})
        creds = self.credentials(answer, "AssumeRoleWithWebIdentity")
        refused = Client().call(VOZORO + "ListDataCatalogs", {}, key=(creds["AccessKeyId"], creds["SecretAccessKey"]),
                                token=creds["SessionToken"])
        self.assertEqual((400, "ExpiredTokenException"), (refused.status, refused.error))


if __name__ == "__main__":
    unittest.main()
