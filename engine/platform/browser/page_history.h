#pragma once
// The browser's back gesture closes what is open over the game before it
// leaves the page. The game tells the page after every frame how many views
// are open (a panel, a dialog, the how-to, an ad); while any is, the page
// keeps an entry of its own on top of its history, and the back gesture
// takes that entry and closes the top view as Escape does. With none open
// there is no entry, and back leaves the page as it does anywhere.

namespace engine::browser {

// Cheap when the count is what the page last heard.
void ShowOpenViews(int count);

}  // namespace engine::browser
