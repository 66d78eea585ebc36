"""The README's table of keys against the keys the driver reads, and the
links of README.md and docs/ against the files and headings they name.

The driver's own lists: the connection-string keys are those its
IsKnownAttribute answers (the keys it logs and names in refusals, any other
being possibly the rest of a secret); the driver-wide keys are those its code
asks the settings reader for, found where the reader is called, so that a key
read in a new way fails here rather than go unseen.

Run by CTest (readme_settings_table):
    python3 -B -m unittest discover -s tests/docs -p test_readme.py
"""

import os
import re
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The driver's layers; tests, tools and benchmarks read keys of their own.
LIBRARY_FOLDERS = ["Include", "Support", "ODBC", "RUR", "DriverSupport", "DriverIamSupport", "Vozoro",
                   "SQLEngine", "Slick", "Aws", "qix-tools"]
# The connection classes of the driver, most derived first: each answers its
# own keys and asks its base for the rest.
KNOWN_KEY_ANSWERS = [("Vozoro/Core/TQConnectionSettings.cpp", "TQConnection::IsKnownAttribute"),
                     ("DriverSupport/Core/DSCommonConnection.cpp", "DSCommonConnection::IsKnownAttribute"),
                     ("RUR/IConnection.cpp", "IConnection::IsKnownAttribute"),
                     # The keys IConnection also knows through GetDefaultConnStrBehaviour.
                     ("RUR/IConnection.cpp", "BuildDefaultConnStrBehaviourMap")]
WHERE = {"DSN": {"DSN"}, "ini": {"ini"}, "both": {"DSN", "ini"}}
LITERAL = re.compile(r'L?"((?:[^"\\]|\\.)*)"')


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as source:
        return source.read()


def without_comments(text):
    return re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)


def body_of(text, function):
    """The text between the braces of the definition of function."""
    match = re.search(r"\b%s\s*\([^)]*\)\s*(?:const\s*)?\{" % re.escape(function), text)
    if match is None:
        raise AssertionError("no definition of %s" % function)
    depth, start = 0, match.end() - 1
    for index in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[index], 0)
        if 0 == depth:
            return text[start:index]
    raise AssertionError("unbalanced %s" % function)


def connection_keys():
    keys = set()
    for path, function in KNOWN_KEY_ANSWERS:
        found = LITERAL.findall(body_of(without_comments(read(path)), function))
        if not found:
            raise AssertionError("%s in %s names no key" % (function, path))
        keys.update(found)
    return keys


def library_sources():
    for folder in LIBRARY_FOLDERS:
        for directory, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(directory, name)
                    yield os.path.relpath(path, ROOT), without_comments(read(path))


def settings_reader_calls(path, text):
    """(argument, position) of each call that asks the settings reader for a key."""
    patterns = [r"VireoSettingReader::ReadSetting\(", r"VireoSettingReader::RegisterListener\(\*this,"]
    if os.path.basename(path).startswith("VireoSettingReader"):
        # The reader's own getters and its own listener.
        patterns += [r"(?<![:\w])(?:Internal_)?ReadSetting\(", r"m_listeners\["]
    for pattern in patterns:
        for match in re.finditer(pattern + r"\s*([^,)\]]*)", text):
            yield match.group(1).strip(), match.start()


def resolve(text, argument):
    """The key an argument names: a literal, or a name bound to one in the same file."""
    match = LITERAL.fullmatch(argument)
    if match:
        return match.group(1)
    bound = re.search(r"\b%s\s*(?:=\s*|\(\s*)%s" % (re.escape(argument), LITERAL.pattern), text)
    return bound.group(1) if bound else None


def driver_wide_keys():
    """Every key the library's code asks the settings reader for, with the calls it cannot read."""
    keys, unread = set(), []
    for path, text in library_sources():
        for argument, position in settings_reader_calls(path, text):
            if argument.startswith("const ") or not argument:
                continue  # a declaration or definition of the reader's own
            key = resolve(text, argument)
            if key is not None:
                keys.add(key)
                continue
            # A parameter: the call is a wrapper's, whose callers name the key.
            wrapper = re.findall(r"(\w+)\s*\([^()]*\b%s\s*\)\s*\{" % re.escape(argument),
                                 text[:position])
            if not argument.startswith("in_") or not wrapper:
                unread.append("%s: %s" % (path, argument))
                continue
            if os.path.basename(path).startswith("VireoSettingReader") and wrapper[-1] in (
                    "ReadSetting", "Internal_ReadSetting", "RegisterListener", "Internal_RegisterListener"):
                continue  # the reader's entry points themselves
            calls = re.findall(r"\b%s\(\s*(%s)" % (wrapper[-1], LITERAL.pattern), text)
            if not calls:
                unread.append("%s: %s(%s) called with no key written out" % (path, wrapper[-1], argument))
            keys.update(resolve(text, call[0]) for call in calls)
    return keys, unread


def readme_table():
    """{key: (where, takes)} of the README's table, with the rows that do not parse."""
    text = read("README.md")
    start = text.index("| Key | Where | Default | Takes | Meaning |")
    rows, faults = {}, []
    for line in text[start:].split("\n")[2:]:
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip("|").split(" | ")]
        if cells[0].startswith("**"):
            continue  # a heading row
        if len(cells) != 5 or cells[1] not in WHERE:
            faults.append(line)
            continue
        for key in re.findall(r"`([^`]+)`", cells[0]):
            if key in rows:
                faults.append("%s twice" % key)
            rows[key] = (cells[1], cells[3])
    return rows, faults


class ReadmeKeysTest(unittest.TestCase):
    def test_the_table_names_every_key_the_driver_reads_where_it_reads_it(self):
        rows, faults = readme_table()
        self.assertEqual([], faults, "rows of the table that are not a key, where, default, takes, meaning")
        dsn = connection_keys()
        ini, unread = driver_wide_keys()
        self.assertEqual([], unread, "calls of the settings reader whose key this check cannot tell")
        read_where = {key: ({"DSN"} if key in dsn else set()) | ({"ini"} if key in ini else set())
                      for key in dsn | ini}
        documented = {key: WHERE[where] for key, (where, _) in rows.items()}
        self.assertEqual(sorted(set(read_where) - set(documented)), [], "read but not in the README's table")
        self.assertEqual(sorted(set(documented) - set(read_where)), [], "in the README's table but not read")
        self.assertEqual({key: sorted(where) for key, where in documented.items() if where != read_where[key]},
                         {}, "documented where the driver does not read them")

    def test_the_ranges_of_the_whole_number_keys_are_those_the_driver_takes(self):
        text = without_comments(read("Vozoro/Core/TQConnectionSettings.cpp"))
        largest = {"LARGEST_INT32": 2147483647, "LARGEST_UINT32": 4294967295, "LARGEST_PORT": 65535}
        largest.update((name, int(value)) for name, value in
                       re.findall(r"constexpr vireo_\w+ (\w+) = (\d+);", text))
        ranges = re.findall(r'NumericKey<\w+> \w+\{\s*L"(\w+)",\s*(\w+),\s*(\w+)\s*\}', text)
        self.assertGreater(len(ranges), 10, "the whole-number keys were not found")
        rows, _ = readme_table()
        for key, low, high in ranges:
            with self.subTest(key):
                self.assertIn(key, rows)
                takes = rows[key][1].replace(",", "")
                want = "%d to %d" % tuple(int(bound) if bound.isdigit() else largest[bound] for bound in (low, high))
                self.assertIn(want, takes)


def anchors(path):
    """The anchors of a Markdown file's headings, as GitHub makes them."""
    found = set()
    in_code = False
    for line in read(path).split("\n"):
        in_code ^= line.startswith("```")
        if not in_code and line.startswith("#"):
            title = re.sub(r"[^\w\- ]", "", line.lstrip("#").strip().lower())
            found.add(title.replace(" ", "-"))
    return found


class DocumentLinksTest(unittest.TestCase):
    def test_every_link_names_a_file_and_heading_that_exist(self):
        documents = ["README.md"] + ["docs/" + name for name in sorted(os.listdir(os.path.join(ROOT, "docs")))
                                     if name.endswith(".md")]
        broken = []
        for document in documents:
            text = re.sub(r"```.*?```|`[^`\n]*`", "", read(document), flags=re.S)
            for target in re.findall(r"\]\(([^)\s]+)\)", text):
                if re.match(r"\w+:", target):
                    continue
                path, _, anchor = target.partition("#")
                path = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
                if not os.path.exists(os.path.join(ROOT, path)):
                    broken.append("%s: %s (no such file)" % (document, target))
                elif anchor and anchor not in anchors(path):
                    broken.append("%s: %s (no such heading)" % (document, target))
        self.assertEqual([], broken)


if __name__ == "__main__":
    unittest.main()
