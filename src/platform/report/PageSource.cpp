/*
 * Holds the destructor of the page interface out of line.
 */
#include "PageSource.h"

PageSource::~PageSource() = default;
