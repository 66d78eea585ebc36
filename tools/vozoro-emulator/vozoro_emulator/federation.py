"""Fake identity providers for the SAML sign-in plug-ins: AD FS, Okta,
PingFederate and the Azure AD token endpoint, one HTTPS listener each. Their
users are the emulator's keys (--key and /keys, not those STS issues): the
key id signs in with its secret as the password. A wrong user or password is
refused as each real one refuses it: AD FS and PingFederate show their sign-in
form again with the reason (status 200, no SAMLResponse), Okta answers 401
E0000004, Azure AD 400 invalid_grant (AADSTS50126, or AADSTS50034 for a user
it does not know). Every request is journaled; the fault knobs of an
operation ("Adfs.SignOn", "Adfs.Login", "Okta.Authn", "Okta.Home",
"Ping.StartSSO", "Ping.Login", "Azure.Authorize", "Azure.Token") force a
status, the knob "idpPages" replaces an operation's answer body (and its
check of the user), and the knob "idpSaml" sets the parameters of the one
SAML template (roles, roleSessionName, dbUser, dbGroups, autoCreate).

Azure AD's authorization-code flow with PKCE: the authorize endpoint records
the client id, redirect URI and S256 code challenge under a fresh code and
answers with the form that posts code and state to the redirect URI; the token
endpoint redeems a code once, for the same client and redirect URI, when the
SHA-256 of the "code_verifier" matches the recorded challenge."""
import base64
import hashlib
import hmac
import json
import secrets
import threading
import urllib.parse
from xml.sax.saxutils import escape, quoteattr

from .httpbase import Response, json_response
from .protocol import Exchange, ServiceError

AWS_ATTRIBUTES = "https://aws.voriri.com/SAML/Attributes/"
WAREHOUSE_ATTRIBUTES = "https://warehouse.voriri.com/SAML/Attributes/"
DEFAULT_ROLE = "arn:aws:iam::123456789012:role/reader,arn:aws:iam::123456789012:saml-provider/fake-idp"
SESSION_COOKIE = "IdpSession"
LISTENER_NAMES = ("adfs", "okta", "ping", "azure")


def html_error(status, name, message, form=None, members=None):
    return Response(status, "<html><body><p>%s</p></body></html>" % escape(message),
                    [("Content-Type", "text/html; charset=utf-8")], name)


def saml_assertion(params, user):
    """The assertion element, its attributes from the parameters."""
    def attribute(name, values):
        if values is None:
            return ""
        if not isinstance(values, list):
            values = [values]
        return "<saml:Attribute Name=%s>%s</saml:Attribute>" % (
            quoteattr(name), "".join("<saml:AttributeValue>%s</saml:AttributeValue>" % escape(str(v))
                                     for v in values))
    attributes = "".join([
        attribute(AWS_ATTRIBUTES + "Role", params.get("roles", [DEFAULT_ROLE])),
        attribute(AWS_ATTRIBUTES + "RoleSessionName", params.get("roleSessionName", user)),
        attribute(WAREHOUSE_ATTRIBUTES + "DbUser", params.get("dbUser")),
        attribute(WAREHOUSE_ATTRIBUTES + "DbGroups", params.get("dbGroups")),
        attribute(WAREHOUSE_ATTRIBUTES + "AutoCreate", params.get("autoCreate")),
    ])
    return ('<saml:Assertion xmlns:saml="urn:oasis:names:tc:SAML:2.0:assertion" ID="_fake" Version="2.0">'
            "<saml:Issuer>https://fake-idp.test/</saml:Issuer><saml:Subject><saml:NameID>%s</saml:NameID>"
            "</saml:Subject><saml:AttributeStatement>%s</saml:AttributeStatement></saml:Assertion>"
            % (escape(user), attributes))


def saml_response(params, user):
    """The Base64 SAML protocol response a browser would post to AWS."""
    document = ('<samlp:Response xmlns:samlp="urn:oasis:names:tc:SAML:2.0:protocol" ID="_r" Version="2.0">'
                '<samlp:Status><samlp:StatusCode Value="urn:oasis:names:tc:SAML:2.0:status:Success"/>'
                "</samlp:Status>%s</samlp:Response>" % saml_assertion(params, user))
    return base64.b64encode(document.encode("utf-8")).decode("ascii")


def saml_page(value):
    return ('<html><body onload="document.forms[0].submit()">\n'
            '<form method="POST" name="hiddenform" action="https://signin.aws.voriri.com/saml">\n'
            '<input type="hidden" name="SAMLResponse" value="%s" /><noscript><p>Script is disabled.</p>'
            '<input type="submit" value="Continue" /></noscript>\n</form></body></html>' % value)


ADFS_FAILED = "Incorrect user ID or password. Type the correct user ID and password, and try again."
PING_FAILED = "We didn't recognize the username or password you entered. Please try again."


def adfs_sign_on_page(error=None):
    """AD FS's forms sign-in page, with the reason of a refused sign-in."""
    reason = ('<span id="errorText" class="error" role="alert">%s</span>\n' % escape(error)) if error else ""
    return ('<html><body>\n<form method="post" id="loginForm" autocomplete="off" '
            'action="/adfs/ls/login?a=1&amp;b=2">\n'
            '<input id="userNameInput" name="UserName" type="email" value="" />\n'
            '<input id="passwordInput" name="Password" type="password" />\n'
            '<input id="authMethod" type="hidden" name="AuthMethod" value="FormsAuthentication"/>\n'
            '<input id="kmsiInput" type="checkbox" name="Kmsi" />\n' + reason +
            '<span id="submitButton" class="submit">Sign in</span>\n</form></body></html>')


def ping_sign_on_page(error=None):
    """PingFederate's sign-in form, with the reason of a refused sign-in."""
    reason = ('<div class="ping-error">%s</div>\n' % escape(error)) if error else ""
    return ('<html><body>\n<form method="POST" action="/idp/resumeSSO/login.ping" autocomplete="off">\n' + reason +
            '<input type="text" name="pf.username" id="username" value="" />\n'
            '<input type="password" name="pf.pass" id="password" />\n'
            '<input type="hidden" name="pf.adapterId" value="FormAdapter" />\n'
            '<input type="hidden" name="Username" value="unchanged" />\n'
            '<input type="submit" name="pf.ok" />\n</form></body></html>')


def html_page(body, *headers):
    return Response(200, body, [("Content-Type", "text/html; charset=utf-8")] + list(headers))


def form_fields(request):
    return dict(urllib.parse.parse_qsl(request.body.decode("utf-8", "replace"), keep_blank_values=True))


class Federation:
    def __init__(self, emulator):
        self.emulator = emulator
        self._lock = threading.Lock()
        self._sessions = set()
        self._okta_tokens = set()
        self._azure_codes = {}

    def listeners(self, listener_type, certificate):
        handlers = {"adfs": self.adfs, "okta": self.okta, "ping": self.ping, "azure": self.azure}
        return [listener_type(name, handlers[name], True, None, certificate) for name in LISTENER_NAMES]

    def _run(self, request, operation, work):
        def answer(shapes):
            page = (self.emulator.faults.knob("idpPages") or {}).get(operation)
            if page is not None:
                # A scripted page still opens a session, as the real one would.
                return Response(200, page, [("Content-Type", "text/html; charset=utf-8"), self._new_session()])
            return work()
        return Exchange(self.emulator, html_error).run(request, operation, None, answer)

    def _saml(self, user):
        return saml_response(self.emulator.faults.knob("idpSaml") or {}, user)

    def _new_session(self):
        session = secrets.token_hex(16)
        with self._lock:
            self._sessions.add(session)
        return ("Set-Cookie", "%s=%s; Path=/; Secure; HttpOnly" % (SESSION_COOKIE, session))

    def _has_session(self, request):
        cookies = [c.strip() for c in (request.header("Cookie") or "").split(";")]
        with self._lock:
            return any(c.startswith(SESSION_COOKIE + "=") and c.split("=", 1)[1] in self._sessions
                       for c in cookies)

    def _user(self, user):
        """The secret of a user the identity providers know (a key of the emulator's own), or None."""
        entry = self.emulator.lookup_key(user) if isinstance(user, str) and user else None
        # An issued key has a session token: no user signs in with it.
        return entry[0] if entry is not None and entry[1] is None else None

    def _signed_in(self, user, password):
        """Whether the user signs in with the password."""
        secret = self._user(user)
        return secret is not None and isinstance(password, str) and hmac.compare_digest(
            secret.encode("utf-8"), password.encode("utf-8"))

    # -- AD FS: sign-on page with a form and a cookie, POST answered with the SAMLResponse

    def adfs(self, request):
        if request.method == "GET" and request.path == "/adfs/ls/IdpInitiatedSignOn.aspx":
            return self._run(request, "Adfs.SignOn", lambda: html_page(adfs_sign_on_page(), self._new_session()))
        if request.method == "POST" and request.path.startswith("/adfs/ls/"):
            def login():
                if not self._has_session(request):
                    raise ServiceError(400, "NoSession", "The sign-on session cookie is missing.")
                fields = form_fields(request)
                if not self._signed_in(fields.get("UserName"), fields.get("Password")):
                    return html_page(adfs_sign_on_page(ADFS_FAILED))
                return html_page(saml_page(self._saml(fields["UserName"])))
            return self._run(request, "Adfs.Login", login)
        return self._run(request, "Adfs.Unknown", self._not_found)

    # -- Okta: the authentication API, then the application page

    def okta(self, request):
        if request.method == "POST" and request.path == "/api/v1/authn":
            def authn():
                try:
                    body = json.loads(request.body.decode("utf-8"))
                except (UnicodeDecodeError, ValueError):
                    raise ServiceError(400, "E0000003", "The request body was not well-formed.")
                if not isinstance(body.get("username"), str) or not isinstance(body.get("password"), str):
                    raise ServiceError(400, "E0000001", "Api validation failed: username and password are strings")
                user = body["username"]
                if not self._signed_in(user, body["password"]):
                    return json_response(401, {"errorCode": "E0000004", "errorSummary": "Authentication failed",
                                               "errorLink": "E0000004", "errorId": "oae" + secrets.token_hex(11),
                                               "errorCauses": []})
                token = "20111" + secrets.token_urlsafe(24)
                with self._lock:
                    self._okta_tokens.add(token)
                return json_response(200, {"status": "SUCCESS", "sessionToken": token,
                                           "_embedded": {"user": {"profile": {"login": user}}}})
            return self._run(request, "Okta.Authn", authn)
        if request.method == "GET" and request.path.startswith("/home/"):
            def home():
                token = request.query().get("onetimetoken", "")
                with self._lock:
                    known = token in self._okta_tokens
                    self._okta_tokens.discard(token)
                if not known:
                    raise ServiceError(403, "Forbidden", "The one-time token is not valid.")
                value = self._saml("okta-user").replace("+", "&#x2b;").replace("=", "&#x3d;")
                return Response(200, saml_page(value), [("Content-Type", "text/html; charset=utf-8")])
            return self._run(request, "Okta.Home", home)
        return self._run(request, "Okta.Unknown", self._not_found)

    # -- PingFederate: the start-SSO form, posted back to the same address

    def ping(self, request):
        if request.path != "/idp/startSSO.ping":
            return self._run(request, "Ping.Unknown", self._not_found)
        if request.method == "GET":
            return self._run(request, "Ping.StartSSO", lambda: html_page(ping_sign_on_page(), self._new_session()))
        if request.method == "POST":
            def login():
                if not self._has_session(request):
                    raise ServiceError(400, "NoSession", "The sign-on session cookie is missing.")
                fields = form_fields(request)
                if not self._signed_in(fields.get("pf.username"), fields.get("pf.pass")):
                    return html_page(ping_sign_on_page(PING_FAILED))
                return html_page(saml_page(self._saml(fields["pf.username"])))
            return self._run(request, "Ping.Login", login)
        return self._run(request, "Ping.Unknown", self._not_found)

    # -- Azure AD: the tenant's token endpoint, password grant for a SAML 2 token

    def azure(self, request):
        parts = request.path.split("/")
        if request.method == "GET" and len(parts) == 4 and parts[2:] == ["oauth2", "authorize"]:
            return self._run(request, "Azure.Authorize", lambda: self._azure_authorize(request))
        if request.method != "POST" or len(parts) != 4 or parts[2:] != ["oauth2", "token"]:
            return self._run(request, "Azure.Unknown", self._not_found)

        def token():
            fields = form_fields(request)
            if fields.get("grant_type") == "authorization_code":
                return self._azure_redeem(fields)
            for name in ("client_id", "client_secret", "resource", "username", "password"):
                if not fields.get(name):
                    return json_response(400, {"error": "invalid_request", "error_description": name + " missing"})
            if fields.get("grant_type") != "password" or \
                    fields.get("requested_token_type") != "urn:ietf:params:oauth:token-type:saml2":
                return json_response(400, {"error": "unsupported_grant_type"})
            if not self._signed_in(fields["username"], fields["password"]):
                return json_response(400, self._azure_refusal(parts[1], self._user(fields["username"]) is None))
            assertion = saml_assertion(self.emulator.faults.knob("idpSaml") or {}, fields["username"])
            encoded = base64.urlsafe_b64encode(assertion.encode("utf-8")).decode("ascii").rstrip("=")
            return json_response(200, {"token_type": "Bearer", "expires_in": "3599", "resource": fields["resource"],
                                       "access_token": encoded,
                                       "issued_token_type": "urn:ietf:params:oauth:token-type:saml2"})
        return self._run(request, "Azure.Token", token)

    def _azure_authorize(self, request):
        query = request.query()
        for name in ("client_id", "redirect_uri", "state", "code_challenge"):
            if not query.get(name):
                raise ServiceError(400, "invalid_request", name + " missing")
        if query.get("response_type") != "code" or query.get("response_mode") != "form_post" or \
                query.get("code_challenge_method") != "S256":
            raise ServiceError(400, "invalid_request", "Only the code flow with form_post and S256 is served.")
        code = "azcode-" + secrets.token_urlsafe(24)
        with self._lock:
            self._azure_codes[code] = (query["client_id"], query["redirect_uri"], query["code_challenge"])
        inputs = "".join('<input type="hidden" name=%s value=%s />' % (quoteattr(k), quoteattr(v))
                         for k, v in (("code", code), ("state", query["state"])))
        return Response(200, '<html><body onload="document.forms[0].submit()"><form method="POST" '
                             'name="hiddenform" action=%s>%s</form></body></html>'
                        % (quoteattr(query["redirect_uri"]), inputs),
                        [("Content-Type", "text/html; charset=utf-8")])

    @staticmethod
    def _azure_refusal(tenant, unknown):
        """Azure AD's answer to a password grant of a wrong password, or of a user it does not know."""
        code, text = (50034, "The user account {EUII Hidden} does not exist in the %s directory. To sign into "
                      "this application, the account must be added to the directory." % tenant) if unknown else (
            50126, "Error validating credentials due to invalid username or password.")
        return {"error": "invalid_grant", "error_description": "AADSTS%d: %s" % (code, text), "error_codes": [code],
                "error_uri": "https://login.microsoftonline.com/error?code=%d" % code}

    def _azure_redeem(self, fields):
        with self._lock:
            recorded = self._azure_codes.pop(fields.get("code", ""), None)
        if recorded is None:
            return json_response(400, {"error": "invalid_grant", "error_description": "unknown or used code"})
        client_id, redirect_uri, challenge = recorded
        verifier = fields.get("code_verifier", "")
        digest = base64.urlsafe_b64encode(hashlib.sha256(verifier.encode("ascii", "replace")).digest())
        if fields.get("client_id") != client_id or fields.get("redirect_uri") != redirect_uri or \
                digest.decode("ascii").rstrip("=") != challenge:
            return json_response(400, {"error": "invalid_grant", "error_description": "code does not match"})
        if fields.get("requested_token_type") != "urn:ietf:params:oauth:token-type:saml2" or \
                fields.get("resource") != client_id:
            return json_response(400, {"error": "invalid_request"})
        assertion = saml_assertion(self.emulator.faults.knob("idpSaml") or {}, "browser-user")
        encoded = base64.urlsafe_b64encode(assertion.encode("utf-8")).decode("ascii").rstrip("=")
        return json_response(200, {"token_type": "Bearer", "expires_in": "3599", "resource": client_id,
                                   "access_token": encoded,
                                   "issued_token_type": "urn:ietf:params:oauth:token-type:saml2"})

    @staticmethod
    def _not_found():
        raise ServiceError(404, "NotFound", "Nothing is served here.")
