#pragma once

// How a search dialog shows itself: the grid alone, or the grid under the search panel.
enum pgStyle { pgSingle, pgWordSearch };
