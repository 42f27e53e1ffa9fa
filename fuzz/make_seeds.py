#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/."""
import json
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(value, size):
    data = value.encode("latin-1")[: size - 1]
    return data + b"\0" * (size - len(data))


def skill(name, position, spell_list=0, subs=()):
    record = text(name, 40) + b"M" + text("MMCap", 6) + text("", 6)
    record += struct.pack("<hhh", 0, spell_list, 0) + text("", 6) + text("", 6) + struct.pack("<i", position)
    for k in range(16):
        record += text(subs[k] if k < len(subs) else "", 40)
    return record + text("", 40)


def spell(name, position):
    return text(name, 40) + struct.pack("<i", position) + text("Spark", 40) + b"\0" * (8400 - 40)


def voc(name, position, sec=(1, 9)):
    record = text(name, 40) + b"P" + struct.pack("<hhh", sec[0], sec[1], 5) + text("Human", 20) + struct.pack("<h", 0)
    record += text("Riding", 40) + b"\0" * (39 * 40) + struct.pack("<h", 3) + b"\0" * 78
    return record + struct.pack("<i", position)


def race(name, position):
    return text(name, 25) + struct.pack("<i", position) + struct.pack("<26h", *range(15, 41))


def raw_area(name, cross=0, subs=()):
    data = name.encode("latin-1") + b";" + struct.pack("<8h", 1, 2, 1, 1, 25, 0, cross, len(subs))
    for sub in subs:
        data += sub.encode("latin-1") + b";"
    return data


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def main():
    rng = random.Random(7)
    write("FuzzSkillLoad", "two", skill("Riding", 0, 0, ["Horse", "Camel"]) + skill("Alchemy", 755, 1))
    write("FuzzSkillLoad", "blank-and-partial", skill("A", 0) + skill("", 755) + b"x" * 100)
    write("FuzzSkillLoad", "wrong-positions", skill("A", 755) + skill("B", 0))
    write("FuzzSkillLoad", "empty", b"")
    write("FuzzSkillLoad", "noise", bytes(rng.randrange(256) for _ in range(2000)))

    skills = skill("Alchemy", 0, 1) + skill("Runes", 755, 1)
    write("FuzzSpellLoad", "reconcile", struct.pack("<H", len(skills)) + skills + spell("Alchemy", 0))
    write("FuzzSpellLoad", "duplicates",
          struct.pack("<H", len(skills)) + skills + spell("Runes", 0) + spell("Runes", 8444) + b"y" * 10)
    write("FuzzSpellLoad", "no-skills", struct.pack("<H", 0) + spell("Lost", 0))

    write("FuzzVocLoad", "two", voc("Mage", 0) + voc("", 1753) + voc("Knight", 3506))
    write("FuzzVocLoad", "partial", voc("Mage", 99) + b"z" * 1000)

    write("FuzzMiscLoad", "two", b"\x01\x00" + race("Human", 2) + race("Elf", 83))
    write("FuzzMiscLoad", "short", b"\x01")
    write("FuzzMiscLoad", "blank", b"\x00\x01" + race("", 2) + race("Dwarf", 0) + b"w" * 40)

    game = b"".join(raw_area("Area%d" % i, (i * 7) % 155, ["s%d" % k for k in range(i % 4)]) for i in range(155))
    write("FuzzRawImport", "game", game)
    write("FuzzRawImport", "short", game[:500])
    write("FuzzRawImport", "long-token", raw_area("N" * 300, 200, ["x" * 50] * 18) + game[:300])
    write("FuzzRawImport", "empty", b"")

    # The editor targets: the file's length, the file, then operations
    # (an operation byte and its arguments; see FuzzEditor.h).
    def edits(table_file, ops):
        return struct.pack("<H", len(table_file)) + table_file + bytes(ops)

    def named(name):
        return [len(name)] + list(name.encode("latin-1"))

    find_known, select, save_renamed, add, delete = [0, 1, 0, 0], [1, 1, 0], [3], [5], [6]
    fail = lambda kind, at, part: [7, kind, at, part]
    session = (find_known + [0, 0, 0, 0] + named("Nowhere") + select + save_renamed + [1, 0, 0, 0] + named("Zed")
               + [7] + add + [0, 0, 0] + named("Added") + [9] + delete + fail(2, 0, 30) + add + [0, 0, 0]
               + named("Lost") + [1] + fail(0, 0, 0) + select + save_renamed + [0, 3] + fail(1, 0, 0)
               + select + [2, 1, 1, 0])
    write("FuzzSkillEdit", "session", edits(skill("Riding", 0) + skill("", 755) + skill("Alchemy", 1510), session))
    write("FuzzSkillEdit", "empty", edits(b"", add + [0, 0, 0] + named("First") + [0] + delete))
    flagged = skill("Alchemy", 0, 1) + skill("Runes", 755, 1) + skill("Zed", 1510, 1)
    write("FuzzSpellEdit", "session",
          struct.pack("<H", len(flagged)) + flagged + edits(spell("Runes", 0) + spell("Alchemy", 8444), session))
    write("FuzzVocEdit", "session", edits(voc("Mage", 0) + voc("", 1753) + voc("Knight", 3506), session))
    write("FuzzVocEdit", "sec-range-limits",
          edits(voc("Mage", 0, (-32768, -32768)) + voc("Knight", 1753, (32767, 32767)), session))
    write("FuzzMiscEdit", "session", edits(b"\x01\x00" + race("Human", 2) + race("", 83) + race("Elf", 164), session))
    write("FuzzMiscEdit", "no-header", edits(b"\x01", add + [0, 0, 0] + named("Troll") + [4]))

    write("FuzzJsonImport", "tables", (
        '{"options": {"addedSteepOption": 1, "subAreaSpecialization": 0},'
        ' "skills": [{"name": "Riding", "trait": "P", "attribute1": "PSCap", "subAreas": ["Horse"]},'
        ' {"name": "Alchemy", "spellList": 1, "crossStudies": 1, "crossStudy": "Riding"}],'
        ' "spells": [{"name": "Alchemy", "levels": [["Spark"], []]}],'
        ' "vocations": [{"name": "Mage", "trait": "M", "secMin": 1, "secMax": 9, "race": "Human",'
        ' "ks": [{"name": "Alchemy", "steep": 3}]}],'
        ' "races": [{"name": "Human", "position": 2}]}').encode())
    write("FuzzJsonImport", "twice", b'{"skills": [{"name": "A", "name": "B"}], "spells": 3}')
    # Far deeper than any table: refused while parsing, before a deep value is made.
    write("FuzzJsonImport", "deep", b'{"skills": ' + b"[" * 200000 + b"]" * 200000 + b"}")

    # A whole character file a few kilobytes long: the generated one with
    # two entries in each list and the first events of its generation.
    generated = os.path.join(HERE, "corpus", "FuzzCharacterFile", "generated")
    with open(generated, "rb") as source:
        character = json.load(source)

    def first_two(value):
        if isinstance(value, list):
            return [first_two(item) for item in value[:2]]
        if isinstance(value, dict):
            return {key: first_two(item) for key, item in value.items()}
        return value

    for key in ("ks", "spellBook"):
        character["character"][key] = first_two(character["character"][key])
    segment = character["generation"]["segments"][0]
    segment["events"] = segment["events"][:2]
    character["generation"]["segments"] = [segment]
    write("FuzzCharacterFile", "small", json.dumps(character, separators=(",", ":")).encode())
    character["character"]["age"] = 40000
    write("FuzzCharacterFile", "small-bad-age", json.dumps(character, separators=(",", ":")).encode())

    write("FuzzNameList", "names", "\ufeff  Aldric Venmoor \r\n\n# a comment\nZo\u00eb Marsh\n\t\nBram\n".encode()
          + b"\xff\xfe\n" + b"x" * 300 + b"\n")


    # A small game: three K/S areas (one of each trait), a vocation and its
    # race, and the spell list of the area that has one.
    def area(name, trait, position, spell_list=0):
        record = skill(name, position, spell_list, ["First", "Second"])
        return record[:40] + trait.encode() + record[41:]

    game_skills = area("Alchemy", "M", 0, 1) + area("Riding", "P", 755) + area("Prayer", "S", 1510)
    game_vocs = voc("Mage", 0)
    game_races = b"\x01\x01" + race("Human", 2)
    game_spells = spell("Alchemy", 0)
    tables = b"".join(struct.pack("<H", len(t)) + t for t in (game_skills, game_vocs, game_races, game_spells))
    write("FuzzGeneration", "small-game", tables + b"\x00\x00\x00\x07" + bytes([5]) + b"Wren")


if __name__ == "__main__":
    main()
