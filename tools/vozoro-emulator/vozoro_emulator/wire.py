"""The wire names shared with the driver's own stand-in, read from one file."""
import json
import os

_PATH = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "wire-names.json")

with open(_PATH, encoding="utf-8") as _f:
    NAMES = json.load(_f)
