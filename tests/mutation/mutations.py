"""The damage the mutation run does. Every mutation takes a seeded random source first, changes or
writes its files, and returns a short description of what it did (shown when the case fails)."""

import json
import os

DEEP = 100_000  # nesting levels of the deepest documents tried
PLACEHOLDER = "\u0000mutation-placeholder\u0000"


# ---------------------------------------------------------------------------------------------
# Generic damage to bytes and to JSON trees


def truncate(rng, data):
    cut = rng.randrange(len(data)) if data else 0
    return data[:cut], f"cut at byte {cut} of {len(data)}"


def flip_bits(rng, data):
    if not data:
        return data, "empty, nothing to flip"
    data = bytearray(data)
    count = rng.randint(1, 8)
    spots = []
    for _ in range(count):
        spot = rng.randrange(len(data))
        data[spot] ^= 1 << rng.randrange(8)
        spots.append(spot)
    return bytes(data), f"{count} bit(s) flipped at {sorted(spots)}"


def garbage(rng, _data):
    size = rng.choice([0, 1, 7, 4096])
    return bytes(rng.randrange(256) for _ in range(size)), f"{size} random bytes"


def nodes(tree, path=()):
    """Every (container, key, path) below the root, depth first."""
    found = []
    if isinstance(tree, dict):
        for key, value in tree.items():
            found.append((tree, key, path + (key,)))
            found.extend(nodes(value, path + (key,)))
    elif isinstance(tree, list):
        for index, value in enumerate(tree):
            found.append((tree, index, path + (index,)))
            found.extend(nodes(value, path + (index,)))
    return found


def where(path):
    return "/".join(str(part) for part in path) or "(root)"


def other_type(rng, value):
    choices = [5, -1, 2147483648, 1e308, "text", "", None, True, [], {}, [1, "two", None], {"x": 1}]
    choices = [c for c in choices if type(c) is not type(value)]
    return copy_value(rng.choice(choices))


def copy_value(value):
    return json.loads(json.dumps(value))


def remove_field(rng, tree):
    objects = [(c, k, p) for c, k, p in nodes(tree) if isinstance(c, dict)]
    if isinstance(tree, dict) and tree:
        objects += [(tree, key, (key,)) for key in tree]
    if not objects:
        return tree, "no field to remove"
    container, key, path = rng.choice(objects)
    container.pop(key, None)
    return tree, f"removed {where(path)}"


def wrong_type(rng, tree):
    found = nodes(tree)
    if not found:
        return other_type(rng, tree), "replaced the whole document"
    container, key, path = rng.choice(found)
    container[key] = other_type(rng, container[key])
    return tree, f"{where(path)} became {json.dumps(container[key])[:40]}"


def type_not_string(rng, tree):
    typed = [(c, k, p) for c, k, p in nodes(tree) if k == "type" and isinstance(c, dict)]
    if isinstance(tree, dict) and "type" in tree:
        typed.append((tree, "type", ("type",)))
    if not typed:
        return wrong_type(rng, tree)
    container, key, path = rng.choice(typed)
    container[key] = copy_value(rng.choice([5, None, ["Rigidbody"], {"type": "Rigidbody"}, True]))
    return tree, f"{where(path)} became {json.dumps(container[key])}"


def huge_array(rng, tree):
    arrays = [(c, k, p) for c, k, p in nodes(tree) if isinstance(c[k], list)]
    count = rng.choice([20_000, 100_000])
    if arrays:
        container, key, path = rng.choice(arrays)
        items = container[key]
        small = [item for item in items if len(json.dumps(item)) <= 120]
        element = copy_value(small[0]) if small else rng.choice([0, 1.5, "x", None])
        container[key] = [element] * count
        return tree, f"{where(path)} holds {count} copies of {json.dumps(element)[:40]}"
    found = nodes(tree)
    if not found:
        return [0] * count, f"the document became {count} zeros"
    container, key, path = rng.choice(found)
    container[key] = [0] * count
    return tree, f"{where(path)} became {count} zeros"


def huge_numbers(rng, tree):
    numbers = [(c, k, p) for c, k, p in nodes(tree)
               if isinstance(c[k], (int, float)) and not isinstance(c[k], bool)]
    if not numbers:
        return wrong_type(rng, tree)
    container, key, path = rng.choice(numbers)
    container[key] = rng.choice([2147483647, -2147483648, 2147483648, -2147483649, 9223372036854775807,
                                 18446744073709551615, 1e308, -1e308, 5e-324])
    return tree, f"{where(path)} became {container[key]}"


def with_placeholder(rng, tree):
    """Puts the placeholder string somewhere in the tree; returns the tree and where."""
    found = nodes(tree)
    if not found:
        return PLACEHOLDER, "(root)"
    container, key, path = rng.choice(found)
    container[key] = PLACEHOLDER
    return tree, where(path)


def deep_nesting(rng, tree):
    depth = rng.choice([1_000, DEEP])
    tree, at = with_placeholder(rng, tree)
    opener, closer = rng.choice([("[", "]"), ('{"a":', "}")])
    text = dumps(tree).replace(json.dumps(PLACEHOLDER), opener * depth + "1" + closer * depth, 1)
    return text.encode(), f"{at} nested {depth} deep"


def not_utf8(rng, tree):
    strings = [(c, k, p) for c, k, p in nodes(tree) if isinstance(c[k], str)]
    if strings:
        container, key, path = rng.choice(strings)
        original = container[key]
        container[key] = PLACEHOLDER
        text = dumps(tree).encode()
        bad = original.encode()[: len(original) // 2] + b"\xff\xc3" + original.encode()[len(original) // 2 :]
        return text.replace(json.dumps(PLACEHOLDER).encode(), b'"' + bad + b'"', 1), f"{where(path)} holds 0xFF"
    return b"\xff" + dumps(tree).encode(), "0xFF before the document"


def dumps(tree):
    return json.dumps(tree, indent=1)


# Mutations of a JSON document: text in, text out.
TEXT_MUTATIONS = [("truncation", truncate), ("bit-flips", flip_bits), ("garbage", garbage)]
TREE_MUTATIONS = [("removed-field", remove_field), ("wrong-type", wrong_type), ("huge-array", huge_array),
                  ("huge-number", huge_numbers), ("type-not-string", type_not_string)]
RAW_TREE_MUTATIONS = [("deep-nesting", deep_nesting), ("not-utf8", not_utf8)]


def mutate_document(rng, data, kind):
    """Applies the named generic mutation to JSON bytes; returns new bytes and a description."""
    for name, mutate in TEXT_MUTATIONS:
        if name == kind:
            return mutate(rng, data)
    tree = json.loads(data)
    for name, mutate in TREE_MUTATIONS:
        if name == kind:
            tree, said = mutate(rng, tree)
            return dumps(tree).encode(), said
    for name, mutate in RAW_TREE_MUTATIONS:
        if name == kind:
            return mutate(rng, tree)
    raise ValueError(f"no mutation named {kind}")


GENERIC = [name for name, _ in TEXT_MUTATIONS + TREE_MUTATIONS + RAW_TREE_MUTATIONS]


# ---------------------------------------------------------------------------------------------
# Content


def pick_content_file(rng, files):
    # The first level and the templates it places are where most of the game is built from.
    roll = rng.random()
    if roll < 0.3:
        return "scenes/Town1.json"
    if roll < 0.45:
        return rng.choice([f for f in files if f.startswith("templates/")])
    return rng.choice(files)


def content_generic(kind):
    def mutate(rng, content, files):
        name = pick_content_file(rng, files)
        file = content / name
        data, said = mutate_document(rng, file.read_bytes(), kind)
        file.write_bytes(data)
        return f"{name}: {said}"

    return mutate


def missing_reference(rng, content, files):
    name = pick_content_file(rng, files)
    file = content / name
    tree = json.loads(file.read_bytes())
    references = [(c, k, p) for c, k, p in nodes(tree)
                  if isinstance(c[k], str) and "/" in c[k] and not c[k].startswith("/")]
    if not references:
        return f"{name}: no reference to break"
    container, key, path = rng.choice(references)
    container[key] = rng.choice(["missing/Nowhere", container[key] + "-gone", "templates/../../etc/passwd"])
    file.write_text(dumps(tree))
    return f"{name}: {where(path)} points to {container[key]}"


def template_paths(files):
    return [f[: -len(".json")] for f in files if f.startswith("templates/")]


def add_child_template(content, template, included):
    file = content / (template + ".json")
    tree = json.loads(file.read_bytes())
    root = tree.setdefault("root", {"name": "Root"})
    root.setdefault("children", []).append({"name": "Again", "template": included})
    file.write_text(dumps(tree))


def self_including_template(rng, content, files):
    # Templates the first level places, so that the cycle is really instantiated.
    scene = json.loads((content / "scenes/Town1.json").read_bytes())
    placed = sorted({c[k] for c, k, _ in nodes(scene) if k == "template" and isinstance(c[k], str)})
    placed = [t for t in placed if (content / (t + ".json")).is_file()] or template_paths(files)
    first = rng.choice(placed)
    if rng.random() < 0.5:
        add_child_template(content, first, first)
        return f"{first} includes itself"
    second = rng.choice([t for t in template_paths(files) if t != first] or [first])
    add_child_template(content, first, second)
    add_child_template(content, second, first)
    return f"{first} -> {second} -> {first}"


CONTENT_MUTATIONS = [(kind, content_generic(kind)) for kind in GENERIC] + [
    ("missing-reference", missing_reference),
    ("self-including-template", self_including_template),
]


# ---------------------------------------------------------------------------------------------
# Player files and the input file


def file_generic(kind):
    def mutate(rng, path, base):
        data = base if isinstance(base, bytes) else dumps(base).encode()
        data, said = mutate_document(rng, data, kind)
        path.write_bytes(data)
        return said

    return mutate


def settings_huge_counts(rng, path, base):
    key = rng.choice(["PP_CLDNX", "wpnskntck"])
    base["ints"][key] = rng.choice([2147483647, -2147483648, 2147483646])
    path.write_text(dumps(base))
    return f"{key} = {base['ints'][key]}"


def settings_oversized(rng, path, _base):
    size = rng.choice([(1 << 20) + 1, 5 << 20])
    path.write_bytes(b"[" * size)
    return f"{size} bytes of ["


def settings_not_a_file(rng, path, _base):
    if rng.random() < 0.5:
        (path / "inside").mkdir(parents=True)
        return "a folder in its place"
    os.mkfifo(path)
    return "a FIFO in its place"


def settings_many_slots(rng, path, base):
    # Stays under the store's size limit, so that every slot is really read.
    count = rng.choice([2_000, 20_000])
    base["ints"]["wpnskntck"] = 2147483647
    for slot in range(count):
        base["strings"][f"wnssvksd{slot * 7}"] = rng.choice(["Bat", "Pistol", "Unknown"])
    path.write_text(json.dumps(base, separators=(",", ":")))
    return f"{count} weapon slots under a count of 2147483647"


def settings_stale_temporaries(rng, path, base):
    # A writer that is gone (a process id above any real one) and a half-written file.
    path.write_text(dumps(base))
    for number in range(rng.randint(1, 5)):
        (path.parent / f".settings.json.tmp-99999999-{number}").write_text('{"ints": {')
    return "temporaries of a writer that is gone"


SETTINGS_MUTATIONS = [(kind, file_generic(kind)) for kind in GENERIC] + [
    ("huge-count", settings_huge_counts),
    ("oversized", settings_oversized),
    ("not-a-file", settings_not_a_file),
    ("many-slots", settings_many_slots),
    ("stale-temporaries", settings_stale_temporaries),
]


def remote_levels_text(rng, path, base):
    choices = [
        ("unknown and repeated names", json.dumps({"LevelsSequence": ["Town2", "Nowhere", "Town2", ""]})),
        ("no known name", json.dumps({"LevelsSequence": ["Nowhere"]})),
        ("names of the wrong type", json.dumps({"LevelsSequence": [1, None, ["Town1"], {"a": 1}]})),
        ("not JSON", '{"LevelsSequence": ["Town1"'),
        ("deep entry", '{"LevelsSequence": ["Town1", ' + "[" * DEEP + "]" * DEEP + "]}"),
        ("deep text", "[" * DEEP + "]" * DEEP),
        ("sequence not an array", json.dumps({"LevelsSequence": "Town1"})),
        ("huge sequence", json.dumps({"LevelsSequence": ["Town1", "Town2"] * 50_000})),
    ]
    said, text = rng.choice(choices)
    base["levels"] = text
    path.write_text(dumps(base))
    return f"levels: {said}"


def remote_levels_not_text(rng, path, base):
    base["levels"] = rng.choice([5, None, ["Town1"], {"LevelsSequence": ["Town1"]}])
    path.write_text(dumps(base))
    return f"levels = {json.dumps(base['levels'])}"


REMOTE_MUTATIONS = [(kind, file_generic(kind)) for kind in GENERIC] + [
    ("levels-text", remote_levels_text),
    ("levels-not-text", remote_levels_not_text),
]


def input_many_fingers(rng, path, _base):
    count = rng.choice([50, 1_000, 100_000])
    events = [{"time": 0.1, "kind": "down", "id": finger, "x": rng.random(), "y": rng.random()}
              for finger in range(count)]
    events += [{"time": 0.5, "kind": "move", "id": finger, "x": 0.5, "y": 0.5} for finger in range(0, count, 3)]
    path.write_text(json.dumps(events))
    return f"{count} fingers down at once"


def input_odd_values(rng, path, _base):
    values = [
        {"time": -1, "kind": "down", "id": 0, "x": 0.5, "y": 0.5},
        {"time": 1e308, "kind": "up", "id": 0},
        {"time": 0.2, "kind": "down", "id": 2147483647, "x": -1e308, "y": 1e308},
        {"time": 0.3, "kind": "move", "id": -2147483648, "x": 0.5, "y": 0.5},
        {"time": 0.3, "kind": "up", "id": 99},
        {"time": 0.4, "kind": "key-down", "key": "\u00e9\u0000"},
        {"time": 0.4, "kind": "key-up", "key": "space"},
        {"time": 0.5, "kind": "down", "id": 3, "x": 0.1, "y": 0.1},
        {"time": 0.5, "kind": "down", "id": 3, "x": 0.9, "y": 0.9},
    ]
    rng.shuffle(values)
    path.write_text(json.dumps(values))
    return "times, ids and positions at their limits, out of order"


def input_long_recording(rng, path, _base):
    count = 200_000  # about an hour of play
    events = []
    for index in range(count // 2):
        time = index * 0.018
        events.append({"time": time, "kind": "down", "id": index % 3, "x": rng.random(), "y": rng.random()})
        events.append({"time": time + 0.009, "kind": "up", "id": index % 3})
    path.write_text(json.dumps(events, separators=(",", ":")))
    return f"{count} events"


INPUT_MUTATIONS = [(kind, file_generic(kind)) for kind in GENERIC] + [
    ("many-fingers", input_many_fingers),
    ("odd-values", input_odd_values),
    ("long-recording", input_long_recording),
]
