#ifndef VIREO_SQLENGINE_IEXECUTIONCONTEXT_H
#define VIREO_SQLENGINE_IEXECUTIONCONTEXT_H

#include "Support/ErrorException.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // One execution of a prepared statement as its parts see it: which
    // parameter set runs, where errors and warnings of a set go, and one
    // listener of set boundaries. Sets are numbered from 1; 0 means that
    // none has started. Never deleted through this interface.
    class IExecutionContext
    {
    public:
        // Told about the boundaries and failures of parameter sets.
        class Listener
        {
        public:
            // The status that lets the execution go on.
            static const int OK = 0;

            virtual void OnNewParameterSet(vireo_uint32 in_paramSet);
            virtual int OnParameterSetComplete(vireo_uint32 in_paramSet);
            virtual void OnParameterSetFailed(vireo_uint32 in_paramSet);

        protected:
            ~Listener() = default;
        };

        virtual vireo_uint32 GetCurrentParameterSet() const = 0;
        virtual vireo_uint32 GetParameterSetCount() const = 0;
        virtual void PostError(vireo_uint32 in_paramSet, Support::ErrorException in_error) = 0;
        virtual void NotifyError(vireo_uint32 in_paramSet) = 0;
        virtual void PostWarning(vireo_uint32 in_paramSet, Support::ErrorException in_warning) = 0;
        virtual void RegisterListener(Listener& in_listener) = 0;
        virtual void UnregisterListener(Listener& in_listener) = 0;

    protected:
        ~IExecutionContext() = default;
    };
}
}

#endif
