// The one place that knows every page of this build: it puts each page's scene
// maker into the page catalog under its page number and wires the page services
// to the pages they must reach without including them (the spa's foam, forgotten
// on a page switch). The application runs it at launch; a test runs it to get the
// real pages back after putting its own in.
// Depends on PageCatalog, PageFlow and the pages' headers. Builds no page itself.
#pragma once

namespace BuiltInPages {
// Replaces every maker in the catalog with this build's pages and installs the
// foam reset; running it again gives the same state.
void registerAll();
}  // namespace BuiltInPages
