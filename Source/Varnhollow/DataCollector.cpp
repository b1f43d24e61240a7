#include "DataCollector.h"
