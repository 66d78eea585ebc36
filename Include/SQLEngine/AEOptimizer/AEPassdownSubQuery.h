#ifndef VIREO_SQLENGINE_AEPASSDOWNSUBQUERY_H
#define VIREO_SQLENGINE_AEPASSDOWNSUBQUERY_H

namespace Vireo
{
namespace SQLEngine
{
    class AESubQuery;
    class AEValueSubQuery;
    class RURExtOperationHandlerFactory;

    // Passes down the relation inside a predicate's or a value's sub-query
    // and puts the result in place. Nothing inside a correlated sub-query is
    // offered to the store.
    class AEPassdownSubQuery
    {
    public:
        // The factory is borrowed and may be null.
        explicit AEPassdownSubQuery(RURExtOperationHandlerFactory* in_factory);

        // A table that replaces the relation of an IN or quantified
        // sub-query must have one column, which is marked as needed.
        void Passdown(AESubQuery& io_subQuery);

        void Passdown(AEValueSubQuery& io_subQuery);

    private:
        AEPassdownSubQuery(const AEPassdownSubQuery&) = delete;
        AEPassdownSubQuery& operator=(const AEPassdownSubQuery&) = delete;

        RURExtOperationHandlerFactory* m_factory;
    };
}
}

#endif
