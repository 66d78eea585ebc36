#ifndef VIREO_SQLENGINE_RUREXTNATIVERESULTSET_H
#define VIREO_SQLENGINE_RUREXTNATIVERESULTSET_H

#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace SQLEngine
{
    // The data store's result set of a pass-through query, held by
    // SharedPtr. Its columns and parameters come with the pass-through
    // builders.
    class RURExtNativeResultSet : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtNativeResultSet() override;

    protected:
        RURExtNativeResultSet();
    };
}
}

#endif
