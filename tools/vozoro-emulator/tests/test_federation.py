"""The fake identity providers of the sign-in plug-ins."""
import base64
import json
import unittest

import urllib.parse

import helpers
from helpers import KEY, Client

# The emulator's key signs in at its identity providers: its id the user, its secret the password.
USER, PASSWORD = KEY
FORM = {"Content-Type": "application/x-www-form-urlencoded"}


def form(**fields):
    return urllib.parse.urlencode(fields).encode()


def saml_value(page):
    start = page.index('name="SAMLResponse" value="') + len('name="SAMLResponse" value="')
    return page[start:page.index('"', start)]


class Federation(unittest.TestCase):
    def setUp(self):
        helpers.reset()

    def test_adfs_needs_the_cookie_of_its_sign_on_page(self):
        adfs = Client("adfs")
        page = adfs.request("GET", "/adfs/ls/IdpInitiatedSignOn.aspx", (("loginToRp", "urn:voriri:webservices"),))
        self.assertEqual(200, page.status)
        cookie = page.headers["set-cookie"].split(";")[0]
        body = form(UserName=USER, Password=PASSWORD)
        refused = adfs.request("POST", "/adfs/ls/login", (), FORM, body)
        self.assertEqual(400, refused.status)
        signed = adfs.request("POST", "/adfs/ls/login", (), dict(FORM, Cookie=cookie), body)
        self.assertEqual(200, signed.status)
        document = base64.b64decode(saml_value(signed.text)).decode()
        self.assertIn("<saml:NameID>%s</saml:NameID>" % USER, document)
        self.assertEqual(["Adfs.SignOn", "Adfs.Login", "Adfs.Login"],
                         [e["operation"] for e in helpers.journal()])

    def test_saml_template_takes_its_parameters(self):
        helpers.faults(idpSaml={"roles": ["r1,p1", "r2,p2"], "dbUser": "db", "dbGroups": ["a", "b"],
                                "autoCreate": "true"})
        azure = Client("azure").request("POST", "/t/oauth2/token", (), None, form(
            client_id="c", client_secret="s", grant_type="password", password=PASSWORD,
            requested_token_type="urn:ietf:params:oauth:token-type:saml2", resource="c", username=USER))
        self.assertEqual(200, azure.status)
        token = azure.json["access_token"]
        self.assertNotIn("=", token)
        document = base64.urlsafe_b64decode(token + "=" * (-len(token) % 4)).decode()
        for text in ("<saml:AttributeValue>r1,p1</saml:AttributeValue><saml:AttributeValue>r2,p2",
                     "DbUser\"><saml:AttributeValue>db<", "<saml:AttributeValue>a</saml:AttributeValue>"
                     "<saml:AttributeValue>b<", "AutoCreate\"><saml:AttributeValue>true<"):
            self.assertIn(text, document)

    def test_azure_code_is_redeemed_once_with_its_verifier(self):
        azure = Client("azure")
        verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"
        query = (("client_id", "c"), ("response_type", "code"), ("redirect_uri", "http://localhost:1/vozoro"),
                 ("response_mode", "form_post"), ("scope", "openid"), ("state", "s1"),
                 ("code_challenge", "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"), ("code_challenge_method", "S256"))
        self.assertEqual(400, azure.request("GET", "/t/oauth2/authorize", query[:-1]).status)
        page = azure.request("GET", "/t/oauth2/authorize", query)
        self.assertEqual(200, page.status)
        self.assertIn('action="http://localhost:1/vozoro"', page.text)
        self.assertIn('name="state" value="s1"', page.text)
        start = page.text.index('name="code" value="') + len('name="code" value="')
        code = page.text[start:page.text.index('"', start)]

        def redeem(with_verifier):
            return azure.request("POST", "/t/oauth2/token", (), None, (
                "client_id=c&code=%s&code_verifier=%s&grant_type=authorization_code&"
                "redirect_uri=http%%3A%%2F%%2Flocalhost%%3A1%%2Fvozoro&"
                "requested_token_type=urn%%3Aietf%%3Aparams%%3Aoauth%%3Atoken-type%%3Asaml2&resource=c&scope=openid"
                % (code, with_verifier)).encode())
        self.assertEqual(400, redeem(verifier[:-1] + "x").status)
        page = azure.request("GET", "/t/oauth2/authorize", query)
        start = page.text.index('name="code" value="') + len('name="code" value="')
        code = page.text[start:page.text.index('"', start)]
        answer = redeem(verifier)
        self.assertEqual(200, answer.status, answer.text)
        self.assertIn("browser-user", base64.urlsafe_b64decode(answer.json["access_token"] + "==").decode())
        self.assertEqual(400, redeem(verifier).status)

    def test_okta_token_opens_the_application_once(self):
        okta = Client("okta")
        authn = okta.request("POST", "/api/v1/authn", (), None,
                             json.dumps({"username": USER, "password": PASSWORD}).encode())
        self.assertEqual("SUCCESS", authn.json["status"])
        token = authn.json["sessionToken"]
        first = okta.request("GET", "/home/voriri_aws/app", (("onetimetoken", token),))
        self.assertEqual(200, first.status)
        self.assertNotIn("=", saml_value(first.text).replace("&#x3d;", ""))
        self.assertEqual(403, okta.request("GET", "/home/voriri_aws/app", (("onetimetoken", token),)).status)
        numeric = okta.request("POST", "/api/v1/authn", (), None, b'{"username":"%s","password":1}' % USER.encode())
        self.assertEqual(400, numeric.status)

    def test_a_wrong_user_or_password_is_refused_as_each_provider_refuses_it(self):
        helpers.control("POST", "/keys", {"keys": {"alice@corp.example": "Pw-Secret 1234&x"}})
        issued = helpers.emulator().issue_key()
        users = [(USER, PASSWORD + "x"), (USER, ""), ("nobody", PASSWORD), ("", ""), (USER.lower(), PASSWORD),
                 (issued.access_key, issued.secret)]

        def adfs(user, password):
            client = Client("adfs")
            cookie = client.request("GET", "/adfs/ls/IdpInitiatedSignOn.aspx").headers["set-cookie"].split(";")[0]
            return client.request("POST", "/adfs/ls/login", (), dict(FORM, Cookie=cookie),
                                  form(UserName=user, Password=password))

        def ping(user, password):
            client = Client("ping")
            cookie = client.request("GET", "/idp/startSSO.ping").headers["set-cookie"].split(";")[0]
            return client.request("POST", "/idp/startSSO.ping", (), dict(FORM, Cookie=cookie),
                                  form(**{"pf.username": user, "pf.pass": password}))

        def okta(user, password):
            return Client("okta").request("POST", "/api/v1/authn", (), None,
                                          json.dumps({"username": user, "password": password}).encode())

        def azure(user, password):
            return Client("azure").request("POST", "/t1/oauth2/token", (), None, form(
                client_id="c", client_secret="s", grant_type="password", password=password, resource="c",
                requested_token_type="urn:ietf:params:oauth:token-type:saml2", username=user))

        for user, password in [(USER, PASSWORD), ("alice@corp.example", "Pw-Secret 1234&x")]:
            with self.subTest(user=user):
                self.assertIn("SAMLResponse", adfs(user, password).text)
                self.assertIn("SAMLResponse", ping(user, password).text)
                self.assertEqual("SUCCESS", okta(user, password).json["status"])
                self.assertIn("access_token", azure(user, password).json)
        for user, password in users:
            with self.subTest(user=user, password=password):
                # AD FS and PingFederate show their form again, with the reason.
                for sign_in, reason in ((adfs, "Incorrect user ID or password."),
                                        (ping, "We didn't recognize the username or password")):
                    page = sign_in(user, password)
                    self.assertEqual(200, page.status)
                    self.assertNotIn("SAMLResponse", page.text)
                    self.assertIn(reason, page.text)
                refused = okta(user, password)
                self.assertEqual((401, "E0000004", "Authentication failed"),
                                 (refused.status, refused.json["errorCode"], refused.json["errorSummary"]))
                if user and password:
                    refused = azure(user, password)
                    known = user == USER
                    self.assertEqual((400, "invalid_grant", [50126 if known else 50034]),
                                     (refused.status, refused.json["error"], refused.json["error_codes"]))
                    self.assertTrue(refused.json["error_description"].startswith(
                        "AADSTS50126: Error validating credentials due to invalid username or password." if known
                        else "AADSTS50034: The user account {EUII Hidden} does not exist in the t1 directory."))

    def test_scripted_page_and_forced_status(self):
        helpers.faults({"operation": "Ping.StartSSO", "kind": "error", "error": "Down", "status": 500},
                       idpPages={"Ping.Login": "<p>again</p>"})
        ping = Client("ping")
        self.assertEqual(500, ping.request("GET", "/idp/startSSO.ping").status)
        answer = ping.request("POST", "/idp/startSSO.ping", (), None, b"")
        self.assertEqual((200, "<p>again</p>"), (answer.status, answer.text))


if __name__ == "__main__":
    unittest.main()
