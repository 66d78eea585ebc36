/*
 * Gives the execution listener defaults that ignore its notifications and answer OK for a
 * completed parameter set.
 */
#include "SQLEngine/RURExt/IExecutionContext.h"

namespace Vireo
{
namespace SQLEngine
{
    // Storage for the constant, whose value is set inside the class; binding a reference to OK
    // needs it.
    const int IExecutionContext::Listener::OK;

    void IExecutionContext::Listener::OnNewParameterSet(vireo_uint32)
    {
    }

    int IExecutionContext::Listener::OnParameterSetComplete(vireo_uint32)
    {
        return OK;
    }

    void IExecutionContext::Listener::OnParameterSetFailed(vireo_uint32)
    {
    }
}
}
