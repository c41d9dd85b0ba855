#!/usr/bin/python3
"""Assembles the site around the built game.

usage: make_site.py SITE_DIR WEB_DIR ICON_DIR THEME_COLOR_FILE

Into SITE_DIR (which already holds the game's .js, .wasm and .data): the page,
the manifest, the icons and a service worker whose cache is named by the
hash of every file it serves, so a new build replaces the old cache; then a
gzip copy of each file for a server that can say the content is compressed.
"""
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import sys

ICON_SIZES = (128, 256, 512)


def main():
    site, web, icons = (pathlib.Path(p) for p in sys.argv[1:4])
    # The default theme's background, #RRGGBB, as the desktop build wrote it.
    theme = pathlib.Path(sys.argv[4]).read_text().strip()
    if not re.fullmatch(r"#[0-9A-Fa-f]{6}", theme):
        sys.exit("make_site.py: %s holds no colour" % sys.argv[4])
    page = (web / "index.html").read_text().replace("@THEME_COLOR@", theme)
    (site / "index.html").write_text(page)
    for size in ICON_SIZES:
        shutil.copyfile(icons / f"{size}.png", site / f"icon-{size}.png")
    manifest = {
        "name": "Numbricks",
        "short_name": "Numbricks",
        "description": "Number-brick puzzle games",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": theme,
        "theme_color": theme,
        "icons": [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any"}
                  for s in ICON_SIZES],
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n")

    served = sorted(p.name for p in site.iterdir()
                    if p.is_file() and p.suffix != ".gz" and p.name != "service-worker.js")
    digest = hashlib.sha256()
    for name in served:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (web / "service-worker.js").read_text()
    worker = worker.replace("@CACHE@", "numbricks-" + digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + served))
    (site / "service-worker.js").write_text(worker)

    for old in site.glob("*.gz"):
        old.unlink()
    for path in sorted(site.iterdir()):
        if path.is_file():
            with open(path, "rb") as raw, gzip.GzipFile(str(path) + ".gz", "wb", 9, mtime=0) as packed:
                shutil.copyfileobj(raw, packed)


if __name__ == "__main__":
    main()
