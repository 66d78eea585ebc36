#ifndef VIREO_SQLENGINE_RUREXTTABLEDROPOPTION_H
#define VIREO_SQLENGINE_RUREXTTABLEDROPOPTION_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // How a data store is asked to drop a table. What each value means is
    // the store's business; the engine's DROP TABLE always passes 2.
    enum RURExtTableDropOption : vireo_int32
    {
    };
}
}

#endif
