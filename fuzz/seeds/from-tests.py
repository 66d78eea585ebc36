#!/usr/bin/env python3
"""Writes the first corpus of each fuzz target from the string literals of the
unit tests' tables (valid and invalid forms alike), plus a few whole inputs
kept in fuzz/seeds/<target>/. Run from the tree's root; it only adds files.
A target's input may start with option bytes: PREFIX gives them."""
import ast, glob, hashlib, os, re

LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
RAW = re.compile(r'R"\((.*?)\)"', re.S)

SOURCES = {
    "connection_string": (["tests/Support/ConnectionSettingParserTest.cpp",
                           "tests/Vozoro/TQConnectionSettingsTest.cpp"], r"[=;]", [b""]),
    "odbc_escape": (["tests/Support/ODBCEscaperTest.cpp", "tests/Vozoro/TQReplacerTest.cpp",
                     "tests/Vozoro/TQDataEngineTest.cpp"], r"[{?]|select|SELECT|--|/\*", [b"\x00", b"\x03"]),
    "interval_literal": (["tests/Support/IntervalParser/*.cpp"], r"(?i)interval|'", [b""]),
    "number_text": (["tests/Support/PlatformAbstraction/NumberConverter*Test.cpp",
                     "tests/Support/TypedDataWrapper/ZUZDate*Test.cpp",
                     "tests/Support/TypedDataWrapper/ZUZTime*Test.cpp",
                     "tests/Support/TypedDataWrapper/ZUZTimestamp*Test.cpp",
                     "tests/Support/TypedDataWrapper/LargeInteger*Test.cpp"], r"^[-+ .0-9eE:TtNnIiAaFf]{1,60}$", [b""]),
    "http_request": (["tests/DriverIamSupport/WEBServerTest.cpp"], r"POST|HTTP|\\r\\n", [b"\x3f", b"\x00"]),
    "uri_sigv4": (["tests/Aws/core/http/URITest.cpp", "tests/Aws/core/auth/AWSAuthV4SignerTest.cpp"],
                  r"^(https?://|/)", [b"\x00", b"\x27"]),
    "result_page": (["tests/Vozoro/TQResultSetBufferTest.cpp", "tests/Vozoro/TQStreamRowBufferTest.cpp"],
                    r"^[{\[]", [b"\x00", b"\x01", b"\x03"]),
    "xml_json": (["tests/Vozoro/TQResultSetBufferTest.cpp", "tests/Aws/BadWireInputTest.cpp",
                  "tests/Aws/sts/*.cpp", "tests/RUR/Messages/*.cpp", "tests/DriverIamSupport/IAMSamlPluginCredentialsProviderTest.cpp"],
                 r"^\s*[{\[<]", [b"\x00", b"\x01", b"\x02"]),
}

def literals(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    for match in RAW.finditer(text):
        yield match.group(1).encode("utf-8")
    for match in LITERAL.finditer(text):
        try:
            value = ast.literal_eval("b" + match.group(0)) if match.group(0).isascii() else None
        except (ValueError, SyntaxError):
            value = None
        if value is None:
            value = ast.literal_eval(match.group(0)).encode("utf-8", "surrogatepass")
        yield value

def write(target, data):
    folder = os.path.join("fuzz/corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, hashlib.sha1(data).hexdigest()), "wb") as out:
        out.write(data)

for target, (patterns, keep, prefixes) in SOURCES.items():
    seen = set()
    for pattern in patterns:
        for path in sorted(glob.glob(pattern)):
            for value in literals(path):
                if value not in seen and re.search(keep, value.decode("latin1")):
                    seen.add(value)
    for value in sorted(seen)[:150]:
        for prefix in prefixes:
            write(target, prefix + value)

for path in glob.glob("fuzz/seeds/*/*"):
    write(os.path.basename(os.path.dirname(path)), open(path, "rb").read())
