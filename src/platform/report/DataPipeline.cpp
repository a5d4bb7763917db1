/*
 * Holds the interface's destructor out of line, outside the header.
 */
#include "DataPipeline.h"

DataPipeline::~DataPipeline() = default;
