"""The fake identity providers of the sign-in plug-ins."""
import base64
import json
import unittest

import helpers
from helpers import Client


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
        form = {"Content-Type": "application/x-www-form-urlencoded"}
        refused = adfs.request("POST", "/adfs/ls/login", (), form, b"UserName=u&Password=p")
        self.assertEqual(400, refused.status)
        signed = adfs.request("POST", "/adfs/ls/login", (), dict(form, Cookie=cookie), b"UserName=u&Password=p")
        self.assertEqual(200, signed.status)
        document = base64.b64decode(saml_value(signed.text)).decode()
        self.assertIn("<saml:NameID>u</saml:NameID>", document)
        self.assertEqual(["Adfs.SignOn", "Adfs.Login", "Adfs.Login"],
                         [e["operation"] for e in helpers.journal()])

    def test_saml_template_takes_its_parameters(self):
        helpers.faults(idpSaml={"roles": ["r1,p1", "r2,p2"], "dbUser": "db", "dbGroups": ["a", "b"],
                                "autoCreate": "true"})
        azure = Client("azure").request("POST", "/t/oauth2/token", (), None,
                                        b"client_id=c&client_secret=s&grant_type=password&password=p&"
                                        b"requested_token_type=urn%3Aietf%3Aparams%3Aoauth%3Atoken-type%3Asaml2&"
                                        b"resource=c&username=u")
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
        authn = okta.request("POST", "/api/v1/authn", (), None, json.dumps({"username": "u", "password": "1"}).encode())
        self.assertEqual("SUCCESS", authn.json["status"])
        token = authn.json["sessionToken"]
        first = okta.request("GET", "/home/voriri_aws/app", (("onetimetoken", token),))
        self.assertEqual(200, first.status)
        self.assertNotIn("=", saml_value(first.text).replace("&#x3d;", ""))
        self.assertEqual(403, okta.request("GET", "/home/voriri_aws/app", (("onetimetoken", token),)).status)
        numeric = okta.request("POST", "/api/v1/authn", (), None, b'{"username":"u","password":1}')
        self.assertEqual(400, numeric.status)

    def test_scripted_page_and_forced_status(self):
        helpers.faults({"operation": "Ping.StartSSO", "kind": "error", "error": "Down", "status": 500},
                       idpPages={"Ping.Login": "<p>again</p>"})
        ping = Client("ping")
        self.assertEqual(500, ping.request("GET", "/idp/startSSO.ping").status)
        answer = ping.request("POST", "/idp/startSSO.ping", (), None, b"")
        self.assertEqual((200, "<p>again</p>"), (answer.status, answer.text))


if __name__ == "__main__":
    unittest.main()
