#include "RUR/IBulkProcessor.h"

namespace Vireo
{
namespace RUR
{
    IBulkProcessor::~IBulkProcessor()
    {
    }
}
}
