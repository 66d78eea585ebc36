#ifndef VIREO_RUR_ITRANSACTIONSTATELISTENER_H
#define VIREO_RUR_ITRANSACTIONSTATELISTENER_H

namespace Vireo
{
namespace RUR
{
    // Told by a connection when the data source begins or ends a transaction
    // on its own, during an execution.
    class ITransactionStateListener
    {
    public:
        virtual ~ITransactionStateListener() {}

        virtual void NotifyBegin() = 0;

        virtual void NotifyCommit(bool in_keepExecutedState) = 0;

        virtual void NotifyRollback(bool in_keepExecutedState) = 0;
    };
}
}

#endif
