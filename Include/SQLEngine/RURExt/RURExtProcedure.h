#ifndef VIREO_SQLENGINE_RUREXTPROCEDURE_H
#define VIREO_SQLENGINE_RUREXTPROCEDURE_H

#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace SQLEngine
{
    // A procedure of the data store, held by SharedPtr. Its parameters and
    // calls come with the procedure builders.
    class RURExtProcedure : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtProcedure() override;

    protected:
        RURExtProcedure();
    };
}
}

#endif
