#!/usr/bin/python3
"""The installer as a user meets it, under Wine in a fresh copy of the build's prefix: a
silent install puts the program into Program Files, a Start-menu shortcut to it and an entry
in Apps & features; the program started from the path the shortcut names shows the login
window with the reference service's statistics; a silent uninstall then leaves no file,
shortcut or registry entry behind.

installer_case.py --installer SETUP.EXE --version V --client EXE --driver EXE --service BIN
--artifacts DIR (the client is the build's, which the installed one must equal)."""
import argparse
import filecmp
import os
import re
import struct
import subprocess
import sys
import traceback

from cases import LOGIN, WINDOW_MS, register_account, wait_for_statistics
from harness import (ROOT, WINE_RUN, Case, CaseFailure, Client, expect, expect_equal,
                     wine_env)

PRODUCT = "Zelvor"
INSTALL_DIR = "C:\\Program Files\\Zelvor"
SHORTCUT = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Zelvor.lnk"
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zelvor"
INSTALLED_FILES = {"zelvor.exe", "README.md", "uninstall.exe"}
STEP_S = 60  # an install, an uninstall, a Wine prefix's processes ending


def shell(script, *args):
    """A line of the project's shell settings (scripts/env.sh) run with the arguments."""
    return subprocess.run(["bash", "-c", ". '%s/scripts/env.sh'; %s" % (ROOT, script), "-"] + list(args),
                          capture_output=True, text=True, timeout=30, check=True).stdout.strip()


class FreshPrefix:
    """A copy of the build's Wine prefix for the installer's architecture, which every Wine
    program of this case then runs in; its processes are ended and the copy removed at the
    end."""

    def __init__(self, installer, parent):
        self.arch = shell('zelvor_exe_arch "$1"', installer)
        source = shell('zelvor_use_arch "$1" && echo "$WINEPREFIX"', self.arch)
        self.path = os.path.join(parent, "prefix")
        subprocess.run(["cp", "-a", source, self.path], check=True, timeout=120)
        variable = "ZELVOR_WINEPREFIX64" if self.arch == "x86_64" else "ZELVOR_WINEPREFIX32"
        os.environ[variable] = self.path
        # A shortcut would otherwise also become a menu entry of the Linux desktop.
        os.environ["WINEDLLOVERRIDES"] = "mscoree,mshtml,winemenubuilder.exe="

    def unix(self, windows_path):
        expect(windows_path[:3].upper() == "C:\\", "not on drive C: %r" % windows_path)
        return os.path.join(self.path, "drive_c", *windows_path[3:].split("\\"))

    def files(self):
        """Every file and folder of drive C, relative to it."""
        top = os.path.join(self.path, "drive_c")
        found = set()
        for folder, dirs, files in os.walk(top):
            for name in dirs + files:
                found.add(os.path.relpath(os.path.join(folder, name), top))
        return found

    def _wine_bin(self, program, args):
        env = dict(os.environ, WINEPREFIX=self.path, LC_ALL="C.UTF-8",
                   WINEARCH="win64" if self.arch == "x86_64" else "win32")
        return subprocess.run([os.path.join(ROOT, "scripts", "wine-bin", program)] + list(args),
                              env=env, timeout=STEP_S, stdin=subprocess.DEVNULL, capture_output=True)

    def restart(self):
        """What Windows does at its next start (the deletions left for it), then settled."""
        self._wine_bin("wine", ["wineboot.exe", "--restart"])
        self.settle()

    def wineserver(self, *args):
        return self._wine_bin("wineserver", args).returncode

    def uninstall_entry(self):
        """The values of the uninstall key (name -> text or number), or None without it."""
        result = self._wine_bin("wine", ["reg.exe", "query", UNINSTALL_KEY])
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            match = re.match(r"^\s+(\S+)\s+(REG_\w+)\s+(.*)$", line)
            if match:
                name, kind, text = match.groups()
                values[name] = int(text, 16) if kind == "REG_DWORD" else text
        return values

    def settle(self):
        """Waits until every program of the prefix has ended and Wine has written the
        registry files."""
        self.wineserver("-w")

    def registry_mentions(self, word):
        found = []
        for name in ("system.reg", "user.reg", "userdef.reg"):
            with open(os.path.join(self.path, name), encoding="utf-8", errors="replace") as f:
                found += [(name, line.strip()) for line in f if word.lower() in line.lower()]
        return found

    def close(self):
        try:
            self.wineserver("-k")
        except subprocess.TimeoutExpired:
            pass
        subprocess.run(["rm", "-rf", self.path])


def wine(*args):
    """Runs a Windows program in the case's prefix; its exit code and what it printed."""
    result = subprocess.run([WINE_RUN] + list(args), env=wine_env(None), stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=STEP_S)
    return result.returncode, result.stdout.decode("utf-8", "replace")


def shortcut_target(lnk):
    """(target path, working folder) of a shell link (.lnk) file: the local base path of
    its link information and the working folder of its string data."""
    with open(lnk, "rb") as f:
        data = f.read()
    expect(data[:4] == b"\x4c\0\0\0", "%s is not a shell link" % lnk)
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x01:  # an item id list
        at += 2 + struct.unpack_from("<H", data, at)[0]
    expect(flags & 0x02, "the shortcut has no link information")
    info_size, _, _, _, base_offset = struct.unpack_from("<5I", data, at)
    target = data[at + base_offset:data.index(b"\0", at + base_offset)].decode("latin-1")
    at += info_size
    strings = []
    wide = flags & 0x80
    for bit in (0x04, 0x08, 0x10, 0x20, 0x40):  # name, relative path, working folder, arguments, icon
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            size = count * (2 if wide else 1)
            text = data[at + 2:at + 2 + size].decode("utf-16-le" if wide else "latin-1")
            strings.append((bit, text.rstrip("\0")))  # Wine counts the terminating zero
            at += 2 + size
    working = dict(strings).get(0x10)
    return target, working


class ClientFrom(Client):
    """The client started in a working folder, as its shortcut starts it."""

    def __init__(self, exe, folder):
        super().__init__(exe)
        self.folder = folder

    def start(self):
        self.runner = subprocess.Popen([WINE_RUN, self.exe], env=wine_env(None), cwd=self.folder,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)


def installed_program(prefix, paths):
    """Checks what the silent install left: the folder, the entry in Apps & features and
    the shortcut; returns the shortcut's target and working folder."""
    folder = prefix.unix(INSTALL_DIR)
    expect(os.path.isdir(folder), "no folder %s" % INSTALL_DIR)
    expect_equal(set(os.listdir(folder)), INSTALLED_FILES, "the files in %s" % INSTALL_DIR)
    expect(filecmp.cmp(os.path.join(folder, "zelvor.exe"), paths.client, shallow=False),
           "the installed zelvor.exe differs from the build's")

    entry = prefix.uninstall_entry()
    expect(entry is not None, "no uninstall key %s" % UNINSTALL_KEY)
    program = INSTALL_DIR + "\\zelvor.exe"
    for name, wanted in [("DisplayName", PRODUCT), ("DisplayVersion", paths.version),
                         ("Publisher", PRODUCT), ("DisplayIcon", program + ",0"),
                         ("InstallLocation", INSTALL_DIR),
                         ("UninstallString", '"%s\\uninstall.exe"' % INSTALL_DIR),
                         ("QuietUninstallString", '"%s\\uninstall.exe" /S' % INSTALL_DIR)]:
        expect_equal(entry.get(name), wanted, "the uninstall entry's " + name)
    # What the installed files take, in KiB (the uninstaller, written at install, aside).
    taken = sum(os.path.getsize(os.path.join(folder, name))
                for name in INSTALLED_FILES - {"uninstall.exe"}) / 1024
    size = entry.get("EstimatedSize")
    expect(isinstance(size, int) and taken <= size <= taken + 8,
           "EstimatedSize %r KiB for %d KiB of files" % (size, taken))

    lnk = prefix.unix(SHORTCUT)
    expect(os.path.isfile(lnk), "no Start-menu shortcut %s" % SHORTCUT)
    target, working = shortcut_target(lnk)
    expect_equal(target, program, "the shortcut's target")
    expect_equal(working, INSTALL_DIR, "the shortcut's working folder")
    return target, working


def run(case, paths):
    prefix = FreshPrefix(paths.installer, case.workdir)
    try:
        before = prefix.files()
        expect(not prefix.registry_mentions(PRODUCT), "the fresh prefix already mentions %s" % PRODUCT)

        code, out = wine(paths.installer, "/S")
        expect_equal(code, 0, "the silent installer's exit code (printed %r)" % out)
        target, working = installed_program(prefix, paths)

        case.start_service()
        register_account("first01")
        client = ClientFrom(prefix.unix(target), prefix.unix(working))
        case.clients.append(client)
        client.start()
        case.driver.run(["wait", LOGIN, WINDOW_MS])
        wait_for_statistics(case)
        case.screenshot()
        client.kill()

        code, out = wine(prefix.unix(INSTALL_DIR + "\\uninstall.exe"), "/S")
        expect_equal(code, 0, "the silent uninstaller's exit code (printed %r)" % out)
        # The uninstaller hands over to a copy of itself in the temporary folder and ends;
        # the copy has done when every program of the prefix has ended.
        prefix.settle()
        folder = prefix.unix(INSTALL_DIR)
        expect(not os.path.exists(folder), "the uninstaller left %s with %r" % (
            INSTALL_DIR, os.listdir(folder) if os.path.isdir(folder) else folder))
        expect(prefix.uninstall_entry() is None, "the uninstall key is still there")
        expect(not os.path.exists(prefix.unix(SHORTCUT)), "the shortcut is still there")
        # Nothing else either, after a restart: the uninstaller's copy of itself in the
        # user's temporary folder is deleted at the next start, its emptied folder stays.
        prefix.restart()
        left = sorted(path for path in prefix.files() - before
                      if not re.match(r"users/[^/]+/Temp/~nsu[^/]*\.tmp$", path))
        expect(not left, "left behind after uninstalling: %r" % left)
        mentions = prefix.registry_mentions(PRODUCT)
        expect(not mentions, "the registry still mentions %s: %r" % (PRODUCT, mentions))
    finally:
        prefix.close()


def main():
    parser = argparse.ArgumentParser()
    for option in ("installer", "version", "client", "driver", "service", "artifacts"):
        parser.add_argument("--" + option, required=True)
    paths = parser.parse_args()
    if not os.path.isfile(paths.installer):
        print("FAILED: no installer %s (the build makes it with cpack)" % paths.installer)
        return 1
    try:
        with Case("installer", paths) as case:
            run(case, paths)
    except CaseFailure as failure:
        print("FAILED: %s" % failure)
        return 1
    except Exception:
        traceback.print_exc()
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
