#!/usr/bin/env python3
"""Rebuilds content/art/icons.png and content/art/icons.json from the game-icons.net set.

The set comes from npm (@iconify-json/game-icons, pinned below); rsvg-convert (Debian's
librsvg2-bin, installed by scripts/bootstrap.sh) rasterises one SVG holding every icon.
Each cell is a white silhouette on a dark rim: the rim is the path stroked wide, so the alpha
is the outlined shape and the colour is white inside, black on the rim. A tint then colours
the inside and leaves the rim dark.

Run from anywhere: python3 scripts/make_icon_atlas.py
"""
import json
import pathlib
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "@iconify-json/game-icons@1.2.4"
CELL = 160  # pixels per icon
COLUMNS = 6
RIM = 44  # stroke width in the icons' 512-unit box: a rim of about 7 px each side

# sprite icon name -> game-icons name, chosen by meaning
ICONS = [
    ("infantry", "swordman"),
    ("archer", "bowman"),
    ("tanker", "shield-bash"),
    ("cannon", "cannon"),
    ("hammer", "thor-hammer"),
    ("sniper", "musket"),
    ("mystery", "help"),
    ("headquarters", "military-fort"),
    ("barrack", "medieval-barracks"),
    ("gold_mine", "gold-mine"),
    ("gold", "two-coins"),
    ("sword", "crossed-swords"),
    ("shield", "checked-shield"),
    ("heart", "hearts"),
    ("lock", "padlock"),
    ("clock", "stopwatch"),
    ("gift", "present"),
    ("hand", "click"),
    ("settings", "cog"),
    ("upgrade", "upgrade"),
    ("power_up", "power-lightning"),
]


def fetch_icon_set(work: pathlib.Path) -> dict:
    try:
        packed = subprocess.run(["npm", "pack", PACKAGE, "--silent"], cwd=work, check=True,
                                capture_output=True, text=True).stdout.strip().splitlines()[-1]
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"make_icon_atlas: npm could not fetch {PACKAGE}: {error}")
    with tarfile.open(work / packed) as archive:
        member = archive.extractfile("package/icons.json")
        if member is None:
            sys.exit(f"make_icon_atlas: {packed} holds no package/icons.json")
        return json.load(member)


def atlas_svg(icon_set: dict) -> str:
    rows = (len(ICONS) + COLUMNS - 1) // COLUMNS
    scale = CELL / 512
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{COLUMNS * CELL}" '
             f'height="{rows * CELL}">']
    for index, (_, source) in enumerate(ICONS):
        body = icon_set["icons"][source]["body"]
        x, y = (index % COLUMNS) * CELL, (index // COLUMNS) * CELL
        # shrunk a little so the rim stays inside the cell
        place = f"translate({x + CELL * 0.05},{y + CELL * 0.05}) scale({scale * 0.9})"
        parts.append(f'<g transform="{place}" color="#000" stroke="#000" stroke-width="{RIM}" '
                     f'stroke-linejoin="round">{body}</g>')
        parts.append(f'<g transform="{place}" color="#fff">{body}</g>')
    parts.append("</svg>")
    return "\n".join(parts)


def main() -> None:
    out = pathlib.Path(__file__).resolve().parent.parent / "content" / "art"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as temp:
        work = pathlib.Path(temp)
        icon_set = fetch_icon_set(work)
        missing = [source for _, source in ICONS if source not in icon_set["icons"]]
        if missing:
            sys.exit(f"make_icon_atlas: not in {PACKAGE}: {', '.join(missing)}")
        (work / "atlas.svg").write_text(atlas_svg(icon_set))
        try:
            subprocess.run(["rsvg-convert", "-o", str(out / "icons.png"), str(work / "atlas.svg")],
                           check=True)
        except OSError:
            sys.exit("make_icon_atlas: rsvg-convert is missing (scripts/bootstrap.sh installs "
                     "librsvg2-bin)")
    index = {
        "cell": CELL,
        "columns": COLUMNS,
        "source": PACKAGE,
        "icons": [{"name": name, "source": source} for name, source in ICONS],
    }
    (out / "icons.json").write_text(json.dumps(index, indent=2) + "\n")
    print(f"make_icon_atlas: {len(ICONS)} icons into {out}")


if __name__ == "__main__":
    main()
