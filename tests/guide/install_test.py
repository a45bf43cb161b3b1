#!/usr/bin/env python3
"""Installs the build into a fresh prefix with `cmake --install` and makes the Debian
package with CPack, and checks what a user gets: a torvik that runs from there
(--version, --help), the man page with every host option of --help and no other (and the
guide's page of host options with every one), and the guide and the examples beside them.

    install_test.py --build build

Exit status: 0 all is there, 1 something is missing or wrong, 77 without dpkg-deb (the
package part only is then skipped: the install part still has to pass).
"""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
OPTION = re.compile(r"--[a-z][a-z0-9-]*")
MAN_FONT = re.compile(r"\\f[RBIP]")
SKIPPED = 77


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=300, **kwargs)


def named_options(text):
    """The options a text names: "--com1 ... --com4" stands for the four ports."""
    options = set(OPTION.findall(text))
    if "--com1" in options and "--com4" in options:
        options |= {"--com2", "--com3"}
    return options


def help_options(torvik):
    return named_options(run([str(torvik), "--help"]).stdout)


def man_options(page):
    """The options the man page's OPTIONS section describes (its font changes and escaped
    hyphens taken out)."""
    text = page.read_text().split(".SH OPTIONS", 1)[-1].split("\n.SH ", 1)[0]
    return named_options(MAN_FONT.sub("", text.replace("\\-", "-")))


def check_tree(root, problems, where):
    """What an installed tree under root (a prefix) must hold and do."""
    torvik = root / "bin" / "torvik"
    if not torvik.is_file():
        return problems.append(f"{where}: no bin/torvik")
    version = run([str(torvik), "--version"])
    if version.returncode != 0 or not re.fullmatch(r"torvik \d+\.\d+(\.\d+)?\n", version.stdout):
        problems.append(f"{where}: torvik --version printed {version.stdout!r} (status {version.returncode})")
    usage = run([str(torvik), "--help"])
    if usage.returncode != 0 or not usage.stdout.startswith("usage: torvik"):
        problems.append(f"{where}: torvik --help failed (status {usage.returncode})")
    page = root / "share" / "man" / "man1" / "torvik.1"
    if not page.is_file():
        return problems.append(f"{where}: no share/man/man1/torvik.1")
    listed, documented = help_options(torvik), man_options(page)
    for option in sorted(listed - documented):
        problems.append(f"{where}: the man page does not describe {option} of --help")
    for option in sorted(documented - listed):
        problems.append(f"{where}: the man page describes {option}, which --help does not list")
    guide = REPO / "docs" / "host-options.md"
    for option in sorted(listed - named_options(guide.read_text())):
        problems.append(f"{where}: {guide.name} does not describe {option} of --help")
    number = version.stdout.split()[-1] if version.stdout else ""
    if f'"torvik {number}"' not in page.read_text():
        problems.append(f"{where}: the man page's heading does not name version {number}")
    docs = root / "share" / "doc" / "torvik"
    for name in ["README.md", "docs/README.md", "docs/language.md", "examples/GUESS.BAS", "examples/README.md"]:
        if not (docs / name).is_file():
            problems.append(f"{where}: no share/doc/torvik/{name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, required=True)
    options = parser.parse_args()
    build = options.build.resolve()
    problems = []
    with tempfile.TemporaryDirectory(prefix="install-") as temp:
        prefix = Path(temp) / "prefix"
        installed = run(["cmake", "--install", str(build), "--prefix", str(prefix)])
        if installed.returncode != 0:
            problems.append(f"cmake --install failed:\n{installed.stderr}")
        else:
            check_tree(prefix, problems, "cmake --install")
        if shutil.which("dpkg-deb") is None:
            print("\n".join(problems) or "installed; dpkg-deb is missing, the package is not checked")
            return 1 if problems else SKIPPED
        packages = Path(temp) / "packages"
        made = run(["cpack", "--config", str(build / "CPackConfig.cmake"), "-B", str(packages)], cwd=temp)
        debs = sorted(packages.glob("*.deb"))
        if made.returncode != 0 or len(debs) != 1:
            problems.append(f"cpack made {len(debs)} package(s), status {made.returncode}:\n{made.stdout}{made.stderr}")
        else:
            fields = run(["dpkg-deb", "--field", str(debs[0]), "Package", "Depends"]).stdout
            if "Package: torvik" not in fields or "libc6" not in fields:
                problems.append(f"the package's fields are:\n{fields}")
            unpacked = Path(temp) / "unpacked"
            run(["dpkg-deb", "-x", str(debs[0]), str(unpacked)])
            check_tree(unpacked / "usr", problems, debs[0].name)
    if problems:
        print("\n".join(problems))
        return 1
    print("cmake --install and the Debian package hold torvik, its man page, the guide and the examples")
    return 0


if __name__ == "__main__":
    sys.exit(main())
