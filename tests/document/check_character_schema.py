#!/usr/bin/env python3
"""Every character file vantarrows-gen writes validates against the JSON
Schema in docs/: characters of several seeds and every starter vocation."""
import json
import pathlib
import subprocess
import sys
import tempfile

import jsonschema


def main():
    gen, data, schema_path = sys.argv[1:4]
    schema = json.loads(pathlib.Path(schema_path).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = 0
    files = 0
    with tempfile.TemporaryDirectory() as out:
        runs = [["--seed", str(seed), "--count", "15"] for seed in (1, 7, 2024)]
        for run in runs:
            subprocess.run([gen, "--data-dir", data, "--format", "vzc", "--out", out, *run],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for path in sorted(pathlib.Path(out).glob("*.vzc")):
            files += 1
            for error in validator.iter_errors(json.loads(path.read_text(encoding="utf-8"))):
                failures += 1
                print(f"{path.name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
    if files != 45:
        print(f"expected 45 character files, found {files}")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
