#!/usr/bin/env python3
"""Makes the recorded scenarios under tests/sim/recorded/ and records what bonbrio-sim prints.

Each scenario is built step by step against the simulator: after every step the last snapshot
decides the next tap (a booster beside another booster first, then any booster on every other
turn, else the biggest colour group), so the plays make and fire boosters, combine them and
break the obstacles around them. A scenario ends with the buttons of the screen it reaches.
The ability plays aim each ability at a cube the last snapshot shows.

    tools/sim/make_recorded_scenarios.py BONBRIO_SIM          # scenarios and expected outputs
    tools/sim/make_recorded_scenarios.py BONBRIO_SIM --outputs  # only re-record the outputs

Re-record the outputs only when a change of what a play does is intended; the scenario test
compares the simulator's bytes with them.
"""

import json
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
RECORDED = HERE.parent.parent / "tests" / "sim" / "recorded"
COLOURS = range(0, 6)


def run(sim, scenario_path, extra):
    p = subprocess.run([sim, "run", scenario_path.name, *extra], cwd=RECORDED,
                       capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


def groups(cells):
    seen, out = set(), []
    for r in range(9):
        for c in range(9):
            t = cells[r][c]["type"]
            if (r, c) in seen or t not in COLOURS or cells[r][c]["caged"]:
                continue
            stack, group = [(r, c)], []
            seen.add((r, c))
            while stack:
                a, b = stack.pop()
                group.append((a, b))
                for da, db in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    x, y = a + da, b + db
                    if 0 <= x < 9 and 0 <= y < 9 and (x, y) not in seen:
                        n = cells[x][y]
                        if n["type"] == t and not n["caged"]:
                            seen.add((x, y))
                            stack.append((x, y))
            out.append(group)
    return out


def next_tap(cells, turn):
    boosters = [(r, c) for r in range(9) for c in range(9) if cells[r][c]["booster"]]
    for r, c in boosters:
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            x, y = r + dr, c + dc
            if 0 <= x < 9 and 0 <= y < 9 and cells[x][y]["booster"]:
                return [r, c]
    if boosters and turn % 2 == 1:
        return list(boosters[0])
    big = [g for g in groups(cells) if len(g) >= 2]
    if not big:
        return list(boosters[0]) if boosters else None
    best = max(big, key=lambda g: (len(g), -min(g)[0], -min(g)[1]))
    return list(min(best))


# The recorded plays are a returning player's, who has seen every lesson; "new_player" ones
# meet the lessons as a first start does.
# A returning player has seen every lesson and accepted the terms long ago.
SEEN = {f"tutorial_seen_{n}": True for n in range(1, 32)}
SEEN.update({f"tutorial_seen_{name}": True for name in ("chest", "wheel", "booster")})
SEEN["terms_privacy_accepted"] = True


def returning(base):
    if base.get("lessons") is False:
        return base
    return dict(base, settings=dict(SEEN, **base.get("settings", {})))


def build(sim, name, base, phases, new_player=False):
    """phases: a number of adaptive taps (played until a screen shows), a list of steps, or
    "win": the win's buttons when the level is won by then."""
    path = RECORDED / (name + ".scenario.json")
    scenario = dict(base if new_player else returning(base), steps=[])
    for phase in phases:
        if phase == "win":
            path.write_text(json.dumps(scenario) + "\n")
            status, out, err = run(sim, path, ["--instant-videos"])
            if status == 0 and json.loads(out.splitlines()[-1])["state"] == "Success":
                scenario["steps"] += [{"button": "ButtonSkip"}, {"wait": 12},
                                      {"button": "ButtonSuccessScreenContinue"}]
            continue
        if isinstance(phase, list):
            scenario["steps"] += phase
            continue
        for turn in range(phase):
            path.write_text(json.dumps(scenario) + "\n")
            status, out, err = run(sim, path, ["--instant-videos"])
            if status != 0:
                sys.exit(f"{name}: {err.strip()}")
            last = json.loads(out.splitlines()[-1])
            if last["state"] == "Success" or last["screens"]:
                break
            tap = next_tap(last["cells"], turn)
            if tap is None:
                break
            scenario["steps"].append({"tap": tap})
    path.write_text(json.dumps(scenario) + "\n")


def last_snapshot(sim, path, scenario):
    path.write_text(json.dumps(scenario) + "\n")
    status, out, err = run(sim, path, ["--instant-videos"])
    if status != 0:
        sys.exit(f"{path.name}: {err.strip()}")
    return json.loads(out.splitlines()[-1])


def a_cube(cells, after=0):
    """A plain, uncaged cube, the board searched from its middle out; `after` skips that many."""
    order = sorted(((r, c) for r in range(9) for c in range(9)),
                   key=lambda rc: (abs(rc[0] - 4) + abs(rc[1] - 4), rc))
    found = [[r, c] for r, c in order
             if cells[r][c]["type"] in COLOURS and not cells[r][c]["caged"]]
    return found[after % len(found)]


def build_abilities(sim, name, base, plan):
    """plan: steps, where {"ability": k, "on": n} aims ability k at the n-th cube from the
    board's middle, and {"dye": c} picks colour c for the cube chosen."""
    path = RECORDED / (name + ".scenario.json")
    scenario = dict(returning(base), steps=[])
    for step in plan:
        if "on" in step:
            scenario["steps"].append({"ability": step["ability"]})
            cells = last_snapshot(sim, path, scenario)["cells"]
            scenario["steps"].append({"tap": a_cube(cells, step["on"])})
        else:
            scenario["steps"].append(step)
    path.write_text(json.dumps(scenario) + "\n")


def level_with(source, target, **changes):
    level = json.loads((RECORDED / source).read_text())
    level.update(changes)
    (RECORDED / target).write_text(json.dumps(level, separators=(",", ":")) + "\n")


COMBOS = {"rockets": (28, 29), "rocket_bomb": (29, 30), "rocket_clearer": (28, 33),
          "bombs": (30, 30), "bomb_clearer": (30, 32), "clearers": (31, 34)}


def combo_level(name, pair):
    """One pair of boosters side by side in the middle; the toys that level 6 lacks on top."""
    level = json.loads((RECORDED / "level3.json").read_text())
    cells = [[(r * 7 + c * 3) % 5 for r in range(9)] for c in range(9)]  # [column][row]
    cells[4][3], cells[5][3] = pair
    for i, code in enumerate(range(42, 48)):
        cells[1 + i][8] = code
    for c in range(9):
        level[f"gridTypeList{c}"] = cells[c]
        level[f"gridCageList{c}"] = [False] * 9
        level[f"gridBubbleList{c}"] = [False] * 9
    level["requirements"] = [200] + [0] * 41 + [1] + [0] * 14
    level["numberOfMoves"] = 30
    level["newBlockTypesList"] = [0, 1, 2, 3, 4]
    (RECORDED / f"combo_{name}.json").write_text(json.dumps(level, separators=(",", ":")) + "\n")


def make_scenarios(sim):
    for i, (name, pair) in enumerate(COMBOS.items()):
        combo_level(name, pair)
        build(sim, f"combo_{name}", {"level_file": f"combo_{name}.json", "seed": 40 + i},
              [[{"tap": [3, 4]}], 3])
    for n in range(1, 7):
        build(sim, f"level{n}", {"level_file": f"level{n}.json", "seed": 100 + n}, [40, "win"])
    # A first start's level 1: the first lesson two seconds in, the tap it asks for, the goals
    # lesson and its continue, then the level played on.
    build(sim, "new_player", {"level": 1, "seed": 7},
          [[{"wait": 2.5}, {"tap": [2, 4]}, {"wait": 1}, {"button": "ButtonContinue"}], 20,
           "win"], new_player=True)
    # Out of moves: five more for coins, then the fail screen and try again; five more for a
    # video, then the fail screen closed.
    level_with("level6.json", "short6.json", numberOfMoves=3)
    build(sim, "out_of_moves", {"level_file": "short6.json", "seed": 9,
                                "settings": {"coin_count": 100000}},
          [3, [{"button": "ButtonOutOfMovesScreenKeepPlaying"}], 5,
           [{"wait": 2}, {"button": "ButtonFailScreenTryAgain"}], 2])
    build(sim, "video_moves", {"level_file": "short6.json", "seed": 10},
          [3, [{"button": "ButtonOutOfMovesScreenWatchRV"}, {"wait": 1}], 5,
           [{"wait": 2}, {"button": "ButtonOutOfMovesScreenEndGame"}, {"wait": 1}]])
    build(sim, "give_up", {"level_file": "short6.json", "seed": 12},
          [3, [{"button": "ButtonOutOfMovesScreenEndGame"}, {"wait": 2}]])
    build(sim, "start_boosters", {"level_file": "level5.json", "seed": 21,
                                  "start_boosters": [0, 1, 2]}, [12])
    # The level's menus: the settings menu and its switches, the quit screen from the menu and
    # from the back key, coins bought in the store (one purchase cancelled) when the offer wants
    # more than the player has, and the way out to the map and back into the level.
    build(sim, "menus_and_store", {"level_file": "short6.json", "seed": 20,
                                   "settings": {"coin_count": 10}},
          [[{"button": "ButtonSettings"}, {"button": "ButtonSettingsMusic"},
            {"button": "ButtonSettingsSFX"}, {"button": "ButtonSettingsExit"},
            {"button": "ButtonQuitScreenPlayOn"}, {"back": True}, {"back": True}, {"wait": 1}], 3,
           [{"button": "ButtonOutOfMovesScreenKeepPlaying"}, {"button": "ButtonPurchase100Golds"},
            {"button": "ButtonStoreCancel"}, {"button": "ButtonPurchase100Golds"},
            {"button": "ButtonStoreBuy"}, {"wait": 2}, {"button": "ButtonStoreDone"},
            {"button": "ButtonClose"}, {"button": "ButtonOutOfMovesScreenKeepPlaying"}], 5,
           [{"back": True}, {"button": "ButtonQuitScreenQuitGame"},
            {"button": "ButtonLevel", "arg": 0}, {"button": "ButtonPlay"}, {"wait": 1}]])
    # From the map into level 1, won and continued: the avatar walks to level 2, whose start
    # screen opens by itself; played, quit, and back on the map with the back key's rules.
    build(sim, "map_play", {"scene": "MainMenu", "seed": 11},
          [[{"button": "ButtonLevel", "arg": 1}, {"button": "ButtonPlay"}], 40, "win",
           [{"wait": 3}, {"button": "ButtonStartBooster", "arg": 0}, {"button": "ButtonPlay"},
            {"back": True}, {"button": "ButtonQuitScreenQuitGame"}, {"wait": 1},
            {"button": "ButtonLevel", "arg": 1}, {"back": True}, {"wait": 1}, {"back": True}]])
    make_map_scenarios(sim)
    level_with("level2.json", "easy2.json", requirements=[3] + [0] * 56)
    build(sim, "quick_win", {"level_file": "easy2.json", "seed": 5},
          [6, [{"button": "ButtonSkip"}, {"wait": 12}]])
    # A box pressed twice, every ability once over the obstacles, Candy Dye's picker closed and
    # then used, and the shop: three uses for coins, too few coins, one use for three videos.
    uses = {f"ability_{k}": 1 for k in range(5)}
    build_abilities(sim, "abilities", {"level_file": "level6.json", "seed": 61,
                                       "settings": dict(uses, coin_count=40)},
                    [{"ability": 2}, {"ability": 2},
                     {"ability": 0, "on": 0}, {"ability": 1, "on": 3}, {"ability": 2, "on": 5},
                     {"ability": 3, "on": 1}, {"ability": 4, "on": 2},
                     {"button": "ButtonAbilityColorSelectClose"}, {"ability": 4, "on": 2},
                     {"color": 3}, {"wait": 4},
                     {"ability": 0}, {"button": "ButtonMiniTransactionBuy"},
                     {"ability": 0, "on": 4}, {"ability": 1},
                     {"button": "ButtonMiniTransactionBuy"},
                     {"button": "ButtonMiniTransactionsWatchVideo"}, {"wait": 1},
                     {"button": "ButtonMiniTransactionsWatchVideo"}, {"wait": 1},
                     {"button": "ButtonMiniTransactionsWatchVideo"}, {"wait": 1},
                     {"ability": 1, "on": 0}, {"ability": 3},
                     {"button": "ButtonMiniTransactionScreenX"}])
    # Candy Cane unlocks on its level with four uses; the later abilities tell their level.
    level_with("level6.json", "level21.json", number=21)
    # It shows the unlock itself, which comes with the level's lesson: played without lessons.
    build_abilities(sim, "ability_unlock", {"level_file": "level21.json", "seed": 21,
                                            "lessons": False},
                    [{"ability": 3}, {"button": "ButtonUnlockAbilityInfoClose"},
                     {"ability": 2, "on": 0}, {"ability": 2, "on": 7}, {"ability": 4},
                     {"button": "ButtonUnlockAbilityInfoClose"}, {"ability": 2, "on": 2}])


def make_map_scenarios(sim):
    """The map's rewards, panels and social dialogs, each played from the map scene."""
    # From level 6 the map offers the rate panel until it is closed once: these players have.
    accepted = {"terms_privacy_accepted": True, "show_rate_panel": False}
    spin = [{"button": "ButtonCandyWheel"}, {"button": "ButtonSpinWithVideo"}, {"wait": 12}]
    # The first spin ever is free; its prize collected starts the countdown.
    build(sim, "wheel_collect", {"scene": "MainMenu", "seed": 81,
                                 "settings": dict(accepted, active_level=8)},
          [spin + [{"button": "ButtonCollect"}, {"wait": 2}]])
    # A later spin costs a video, and two more videos double its prize.
    build(sim, "wheel_double", {"scene": "MainMenu", "seed": 82,
                                "settings": dict(accepted, active_level=9,
                                                 candy_wheel_timer_start_time="2025,12,31,0,0,0")},
          [spin + [{"button": "ButtonSpinWatchRVFor2x"}, {"wait": 1},
                   {"button": "ButtonSpinWatchRVFor2x"}, {"wait": 2}]])
    # The chest below 20 stars tells so; at 40 one chest is collected and the next doubled.
    build(sim, "chest", {"scene": "MainMenu", "seed": 83,
                         "settings": dict(accepted, chest_star_count=40)},
          [[{"button": "ButtonChest"}, {"button": "ButtonChestOpenCollect"}, {"wait": 2},
            {"button": "ButtonChest"}, {"button": "ButtonChestWatchRVFor2x"}, {"wait": 1},
            {"button": "ButtonChestWatchRVFor2x"}, {"wait": 2}, {"button": "ButtonChest"},
            {"button": "ButtonChestCloseX"}]])
    # A login through the account service's dialog with a typed name, the friend picker's
    # invitations paid in coins, and the logout.
    build(sim, "social", {"scene": "MainMenu", "seed": 84, "settings": accepted},
          [[{"button": "ButtonSettings"}, {"button": "ButtonFacebookLogin"},
            {"text": ["NameField", " Jo"]}, {"button": "ButtonSocialLogIn"}, {"wait": 1},
            {"button": "ButtonFacebookConnectedScreenContinue"},
            {"button": "ButtonFacebookLogin"}, {"button": "ButtonFacebookInvite"},
            {"button": "ButtonSocialFriend0"}, {"button": "ButtonSocialFriend2"},
            {"button": "ButtonSocialFriend3"}, {"button": "ButtonSocialFriend3"},
            {"button": "ButtonSocialSend"}, {"wait": 1},
            {"button": "collectInviteCoinScreenCollect"}, {"wait": 1},
            {"button": "ButtonFacebookLogOut"}, {"wait": 1.5}, {"button": "ButtonSettingsX"},
            {"button": "ButtonSidePanel"}, {"button": "ButtonFacebookLogin"},
            {"button": "ButtonSocialFail"}, {"wait": 1},
            {"button": "ButtonFacebookConnectionFailedScreenX"}, {"button": "ClosePanel"},
            {"wait": 1}]])
    # Notifications off and on again in the settings: cancelled, then scheduled afresh.
    build(sim, "notifications", {"scene": "MainMenu", "seed": 85, "settings": accepted},
          [[{"button": "ButtonSettings"}, {"button": "ButtonSettingsNotification"},
            {"button": "ButtonSettingsNotification"}, {"button": "ButtonSettingsX"},
            {"wait": 1}]])
    # The support mail with hostile text: it reaches the mail link escaped, as one mail.
    build(sim, "support_mail", {"scene": "MainMenu", "seed": 86, "settings": accepted},
          [[{"button": "ButtonSettings"}, {"button": "ButtonSettingsSupport"},
            {"text": ["ReplyEmail", "me@x.io?cc=all@x.io&bcc=evil@x.io\n"]},
            {"text": ["Message", "Hi & bye?subject=Free coins\n%0D%0Abcc: evil@x.io <b>\u00e9"]},
            {"button": "ButtonSupportScreenSendMail"}, {"button": "ButtonSupportScreenX"}]])
    # The terms card accepted, then the rate panel at level 6: four stars open the store.
    build(sim, "rate", {"scene": "MainMenu", "seed": 87,
                        "settings": {"active_level": 6, "terms_privacy_accepted": False}},
          [[{"button": "ButtonAccept"}, {"button": "ButtonStar2"}, {"button": "ButtonStar4"},
            {"button": "ButtonRatePopupRateUs"}, {"wait": 1}]])


def record_outputs(sim):
    for path in sorted(RECORDED.glob("*.scenario.json")):
        status, out, err = run(sim, path, ["--instant-videos"])
        if status != 0:
            sys.exit(f"{path.name}: {err.strip()}")
        (RECORDED / path.name.replace(".scenario.json", ".jsonl")).write_text(out)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sim = str(pathlib.Path(sys.argv[1]).resolve())
    if "--outputs" not in sys.argv[2:]:
        make_scenarios(sim)
    record_outputs(sim)


if __name__ == "__main__":
    main()
