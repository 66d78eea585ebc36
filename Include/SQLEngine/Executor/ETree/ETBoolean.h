#ifndef VIREO_SQLENGINE_ETBOOLEAN_H
#define VIREO_SQLENGINE_ETBOOLEAN_H

namespace Vireo
{
namespace SQLEngine
{
    // The three-valued result of a boolean expression.
    enum ETBoolean
    {
        ET_TRUE = 0,
        ET_FALSE = 1,
        ET_UNKNOWN = 2
    };
}
}

#endif
