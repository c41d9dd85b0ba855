#!/usr/bin/python3
"""The built site played in headless Chromium, as a phone player would: by
touch, on a 390 x 844 screen at three device pixels per CSS pixel.

usage: browser_test.py SITE_DIR ARTIFACT_DIR

Screenshots of every run go to ARTIFACT_DIR.
"""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

SITE = ARTIFACTS = None
PHONE = (390, 844, 3)
STARTED = "document.documentElement && document.documentElement.dataset.started === '1'"
GAMES = {"Lines", "LinesHexagonal", "TapMerge", "FallingBricks", "Blocks"}


def centre(obj):
    x, y, w, h = obj["rect"]
    return x + w / 2, y + h / 2


class Phone:
    """One browser on a phone-sized screen with the site open."""

    def __init__(self, server, profile=None):
        self.browser = devtools.Browser(profile)
        self.page = self.browser.page
        self.page.screen(*PHONE)
        self.server = server

    def open(self):
        self.page.navigate(self.server.url)
        self.page.wait_for(STARTED)
        self.settle()

    def before_the_page(self, source):
        """Runs source in every page this browser opens, before the page's own scripts."""
        self.page.call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def reload(self):
        self.page.call("Page.reload", ignoreCache=False)
        self.page.pump(0.2)
        self.page.wait_for(STARTED)
        self.settle()

    def settle(self, seconds=0.6):
        self.page.pump(seconds)

    def dump(self):
        return self.page.evaluate("Module.sceneDump()")

    def saves(self):
        return json.loads(self.page.evaluate("Module.exportSaves()"))

    def objects(self, suffix=None, component=None):
        found = []
        for o in self.dump()["objects"]:
            if suffix and not (o["path"] == suffix or o["path"].endswith("/" + suffix)):
                continue
            if component and component not in o["components"]:
                continue
            found.append(o)
        return found

    def text(self, component):
        texts = [o.get("text") for o in self.objects(component=component)]
        return texts[0] if len(texts) == 1 else None

    def touch(self, obj):
        # The dump is in canvas pixels; touches are in CSS pixels.
        x, y = centre(obj)
        self.page.tap(x / PHONE[2], y / PHONE[2])
        self.settle(0.3)

    def back(self):
        """The browser's back gesture."""
        self.page.evaluate("history.back()")
        self.settle(0.6)

    def key(self, name, code):
        for kind in ("keyDown", "keyUp"):
            self.page.call("Input.dispatchKeyEvent", type=kind, key=name, code=name, windowsVirtualKeyCode=code)
        self.settle(0.6)

    def drag(self, start, end):
        ratio = PHONE[2]
        self.page.drag((start[0] / ratio, start[1] / ratio), (end[0] / ratio, end[1] / ratio))
        self.settle(0.3)

    def shown_game(self):
        games = [o["path"] for o in self.dump()["objects"]
                 if "/" not in o["path"] and any(c.startswith("GameController") for c in o["components"])]
        return games[0] if len(games) == 1 else None

    def dismiss_how_to(self):
        buttons = self.objects("GotIt")
        if buttons:
            self.touch(buttons[0])
            self.settle(0.6)

    def shot(self, name):
        self.page.screenshot(os.path.join(ARTIFACTS, name + ".png"))

    def close(self):
        self.browser.close()


class SiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = devtools.Server(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.phone = Phone(self.server)

    def tearDown(self):
        self.assertEqual(self.phone.page.errors, [], "the page logged errors")
        self.phone.close()

    def test_the_first_start_shows_the_how_to_over_the_board(self):
        self.phone.open()
        self.phone.shot("first-start")
        self.assertTrue(self.phone.objects("HowTo/Sheet/Card/Title"), "no how-to on the first start")
        self.assertEqual(self.phone.objects("HowTo/Sheet/Card/Title")[0]["text"], self.phone.shown_game())
        self.phone.dismiss_how_to()
        self.assertFalse(self.phone.objects("HowTo/Sheet/Card/Title"), "the how-to does not close on a touch")

    def test_a_page_being_left_draws_no_more_frames_and_plays_on_when_it_stays(self):
        phone, page = self.phone, self.phone.page
        phone.open()
        frames = lambda: page.evaluate("Module.numbricksFrameTimes.length")
        page.evaluate("Module.numbricksFrameTimes = []")
        # The how-to's closing moves for a while, so frames are wanted ...
        x, y = centre(phone.objects("GotIt")[0])
        page.tap(x / PHONE[2], y / PHONE[2])
        page.pump(0.1)
        # ... but the page is being left.
        page.evaluate("window.dispatchEvent(new Event('beforeunload'))")
        left = frames()
        page.pump(0.5)
        self.assertLessEqual(frames(), left + 1, "a page being left went on drawing")
        # No other page came: the game goes on by itself and finishes closing the how-to.
        page.pump(1.0)
        self.assertGreater(frames(), left + 1, "the game did not come back when the page stayed")
        phone.settle()
        self.assertFalse(phone.objects("HowTo/Sheet/Card/Title"), "the how-to did not finish closing")

    def check_the_page_takes_the_colour_the_default_theme_clears_to(self):
        phone = self.phone
        cleared = phone.dump()["background"][:7].lower()
        manifest = phone.page.evaluate("fetch('manifest.webmanifest').then((r) => r.json())", await_promise=True)
        meta = phone.page.evaluate("document.querySelector('meta[name=theme-color]').content")
        self.assertEqual((manifest["theme_color"].lower(), manifest["background_color"].lower(), meta.lower()),
                         (cleared, cleared, cleared))

    def test_the_back_gesture_closes_the_open_view_and_with_none_open_leaves_the_page(self):
        phone = self.phone
        phone.open()
        here = phone.page.evaluate("location.href")

        def open_views():
            """The views drawn over the game (a closed one draws nothing of its own)."""
            return sorted({o["path"].split("/")[1] for o in phone.dump()["objects"]
                           if o["path"].startswith("Overlays/") and o["path"].count("/") >= 2})

        self.assertEqual(open_views(), ["HowTo"], "no how-to on the first start")
        phone.back()
        self.assertEqual(open_views(), [], "back does not close the how-to")
        self.assertEqual(phone.page.evaluate("location.href"), here, "back with the how-to open left the page")

        phone.touch(phone.objects("Screen/Controls/Pause")[0])
        opened = open_views()
        self.assertTrue(opened, "the pause button opened nothing")
        phone.back()
        self.assertEqual(open_views(), [], "back does not close the pause view")
        self.assertEqual(phone.page.evaluate("location.href"), here)

        # A view closed in the game takes its history entry with it.
        phone.touch(phone.objects("Screen/Controls/Themes")[0])
        self.assertTrue(open_views(), "the theme button opened nothing")
        phone.key("Escape", 27)
        self.assertEqual(open_views(), [], "Escape does not close the theme panel")
        phone.back()
        phone.page.wait_for("location.href !== %s" % json.dumps(here), 10)
        self.assertEqual(phone.page.evaluate("location.href"), "about:blank", "back with no view open stays")

    def test_the_canvas_fills_the_screen_at_the_device_pixel_ratio_in_the_default_themes_colour(self):
        self.phone.open()
        dump = self.phone.dump()
        self.assertEqual((dump["window"]["width"], dump["window"]["height"]), (PHONE[0] * PHONE[2], PHONE[1] * PHONE[2]))
        scroll = self.phone.page.evaluate("[document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight]")
        self.assertEqual(scroll, [PHONE[0], PHONE[1]], "the page can scroll")
        # The installed page's bars and its loading colour are the default theme's.
        self.check_the_page_takes_the_colour_the_default_theme_clears_to()

    def test_a_touch_plays_a_move_in_each_game_and_a_reload_shows_the_same_games(self):
        phone = self.phone
        # Counts the page's requests that the browser keep its storage through a cleanup.
        phone.before_the_page((
            "window.askedToKeep = 0; const keep = navigator.storage.persist.bind(navigator.storage);"
            " navigator.storage.persist = () => { window.askedToKeep++; return keep(); };"))
        phone.open()
        played = set()
        for _ in range(len(GAMES)):
            phone.dismiss_how_to()
            game = phone.shown_game()
            before = phone.saves().get(game)
            self.assertTrue(self.play_a_move(game), "no touch played a move in " + game)
            self.assertNotEqual(phone.saves().get(game), before, game + ": the move is not saved")
            phone.shot("move-" + game)
            played.add(game)
            phone.touch(phone.objects("Navigation/Next")[0])
            phone.settle(1.0)
        self.assertEqual(played, GAMES)
        self.assertEqual(phone.page.evaluate("window.askedToKeep"), 1, "the saves' storage is asked to be kept once")

        saves = phone.saves()
        shown = (phone.shown_game(), phone.text("ScoreCounter"), phone.text("CoinsCounter"))
        phone.page.wait_for("!Module.numbricksSavesInFlight()")
        phone.reload()
        self.assertEqual(phone.saves(), saves, "a reload lost saves")
        self.assertEqual((phone.shown_game(), phone.text("ScoreCounter"), phone.text("CoinsCounter")), shown)
        phone.shot("after-reload")

    def play_a_move(self, game):
        """Touches the board the way its game is played until its save changes."""
        phone = self.phone
        before = phone.saves().get(game)
        moved = lambda: phone.saves().get(game) != before  # noqa: E731
        board = game + "/Board"
        if game in ("Lines", "LinesHexagonal"):
            bricks = [b for b in phone.objects(component="NumberedBrick") if b["path"] == board + "/Brick"]
            cells = [c for c in phone.objects(board + "/Cell")]
            taken = [centre(b) for b in bricks]
            free = [c for c in cells if not any(abs(centre(c)[0] - x) < c["rect"][2] / 2 and
                                                abs(centre(c)[1] - y) < c["rect"][3] / 2 for x, y in taken)]
            for brick in bricks[:3]:
                phone.touch(brick)
                phone.touch(free[len(free) // 2])
                phone.settle(1.5)
                if moved():
                    return True
        elif game == "TapMerge":
            for brick in [b for b in phone.objects(component="NumberedBrick") if b["path"].startswith(board)]:
                phone.touch(brick)
                phone.settle(0.8)
                if moved():
                    return True
        elif game == "FallingBricks":
            frame = phone.objects(game + "/BoardFrame")[0]
            for _ in range(3):
                phone.touch(frame)
                phone.settle(2.0)
                if moved():
                    return True
        elif game == "Blocks":
            frame = phone.objects(game + "/BoardFrame")[0]
            x, y, w, h = frame["rect"]
            figures = [f for f in phone.objects(component="FigureController")]
            for figure in figures:
                for target in ((x + w / 2, y + h / 2), (x + w / 4, y + h / 4), (x + 3 * w / 4, y + 3 * h / 4)):
                    phone.drag(centre(figure), target)
                    phone.settle(1.0)
                    if moved():
                        return True
        return moved()

    def test_turning_the_phone_to_landscape_puts_the_board_beside_the_scores(self):
        phone = self.phone
        phone.open()
        phone.dismiss_how_to()
        game = phone.shown_game()

        def board_and_scores():
            board = phone.objects(game + "/BoardFrame")[0]["rect"]
            scores = phone.objects("Screen/ScoreCard")[0]["rect"]
            return board, scores

        board, scores = board_and_scores()
        self.assertGreaterEqual(board[1], scores[1] + scores[3] - 1, "portrait: the scores are not above the board")
        phone.page.screen(PHONE[1], PHONE[0], PHONE[2])
        phone.settle(1.0)
        phone.shot("landscape")
        board, scores = board_and_scores()
        beside = scores[0] >= board[0] + board[2] - 1 or scores[0] + scores[2] <= board[0] + 1
        self.assertTrue(beside, "landscape: the scores are not beside the board (%s, %s)" % (board, scores))

    def test_a_file_that_is_not_a_save_is_refused_and_changes_nothing(self):
        phone = self.phone
        phone.open()
        saves = phone.saves()
        for text in ("not json", "[1, 2]", '{"Lines": {"nested": true}} trailing'):
            with self.subTest(text=text):
                self.assertNotEqual(phone.page.evaluate("Module.importSaves(%s)" % json.dumps(text)), "")
                self.assertEqual(phone.saves(), saves)


class StorageTest(unittest.TestCase):
    """Saves when the browser's storage fails: the game's own save notice, and play goes on."""

    def setUp(self):
        self.server = devtools.Server(SITE)
        self.phone = Phone(self.server)

    def tearDown(self):
        self.phone.close()
        self.server.stop()

    def notice(self):
        lines = [self.phone.objects("Notices/SaveNotice/" + part) for part in ("Title", "Reason")]
        return tuple(found[0]["text"] for found in lines) if all(lines) else None

    def test_a_browser_that_refuses_storage_shows_the_save_notice_and_plays_on(self):
        phone = self.phone
        # The way a browser that keeps nothing answers: IndexedDB is not there for this page.
        phone.before_the_page((
            "Object.defineProperty(window, 'indexedDB', {get() {"
            " throw new DOMException('The user denied permission to access the database.', 'SecurityError'); }});"))
        phone.open()
        phone.dismiss_how_to()
        phone.shot("storage-refused")
        self.assertEqual(self.notice(), ("Progress is not being saved", "This browser keeps no saves"))
        game = phone.shown_game()
        bricks = [b for b in phone.objects(component="NumberedBrick") if b["path"].startswith(game + "/Board")]
        self.assertTrue(bricks, "no board to play")
        self.assertEqual(phone.page.errors, [])

    def test_a_damaged_store_is_moved_aside_and_the_game_comes_back_from_what_could_be_read(self):
        phone = self.phone
        phone.open()
        phone.dismiss_how_to()
        phone.page.wait_for("!Module.numbricksSavesInFlight()")
        self.assertIsNone(self.notice())
        # Garbage over the stored file (its log and index gone with it), sent to the browser's storage.
        phone.page.evaluate("""(() => {
            for (const name of FS.readdir('/saves'))
              if (name.startsWith('prefs.sqlite3-')) FS.unlink('/saves/' + name);
            FS.writeFile('/saves/prefs.sqlite3', 'this is no database '.repeat(300));
            Module.numbricksPersist();
        })()""")
        phone.page.wait_for("!Module.numbricksSavesInFlight()")
        phone.reload()
        phone.shot("store-recovered")
        files = phone.page.evaluate("FS.readdir('/saves')")
        self.assertTrue([f for f in files if f.startswith("prefs.sqlite3.damaged-")], files)
        self.assertEqual(self.notice(), ("Some progress may have been lost", "The save file was damaged and has been repaired"))
        self.assertIsNotNone(phone.shown_game(), "no game after the repair")
        self.assertEqual(phone.page.errors, [])


class OfflineTest(unittest.TestCase):
    def test_the_service_worker_serves_a_reload_with_the_server_stopped(self):
        server = devtools.Server(SITE)
        phone = Phone(server)
        try:
            phone.open()
            # The worker takes the page over once it has cached the site.
            phone.page.wait_for("navigator.serviceWorker.controller !== null", 30)
            server.stop()
            phone.reload()
            phone.shot("offline")
            self.assertIsNotNone(phone.shown_game(), "no game without the network")
            self.assertEqual(phone.page.errors, [])
        finally:
            phone.close()
            if server.process.poll() is None:
                server.stop()


if __name__ == "__main__":
    SITE, ARTIFACTS = sys.argv[1], sys.argv[2]
    os.makedirs(ARTIFACTS, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
