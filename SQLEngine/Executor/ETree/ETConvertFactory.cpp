/*
 * Creates the conversion nodes for single values and for relations. The operand's ownership moves
 * into the new node, which comes back as a raw pointer from new, so the caller has to take it
 * over.
 */
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"

#include <utility>

#include "SQLEngine/Executor/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETConvert* ETConvertFactory::MakeNewConvertNode(const SqlTypeMetadata& in_targetMetadata,
                                                    SharedPtr<ETValueExpr> in_operand,
                                                    const SqlTypeMetadata& in_sourceMetadata,
                                                    IWarningListener& in_warningListener,
                                                    RUR::IConnection& in_connection)
    {
        // The warning listener and connection are references here, so they cannot be left out; the
        // relational variants take pointers.
        return new ETConvert(in_targetMetadata, std::move(in_operand), in_sourceMetadata, in_warningListener,
                             in_connection);
    }

    ETRelationalConvert* ETConvertFactory::MakeNewRelationalConvertNode(const SqlTypeMetadata& in_metadata,
                                                                        AutoPtr<ETRelationalExpr> in_operand,
                                                                        IWarningListener* in_warningListener,
                                                                        RUR::IConnection* in_connection)
    {
        // One metadata object is wrapped as a list of one entry. The array is gone when this
        // method returns, so the Span over it must not be used after the node is constructed.
        const SqlTypeMetadata* const entries[] = { &in_metadata };
        // The explicit Span selects the list overload; passing in_metadata itself would call this
        // method again without end.
        return MakeNewRelationalConvertNode(Span<const SqlTypeMetadata* const>(entries, 1), std::move(in_operand),
                                            in_warningListener, in_connection);
    }

    ETRelationalConvert* ETConvertFactory::MakeNewRelationalConvertNode(
        Span<const SqlTypeMetadata* const> in_metadata, AutoPtr<ETRelationalExpr> in_operand,
        IWarningListener* in_warningListener, RUR::IConnection* in_connection)
    {
        return new ETRelationalConvert(in_metadata, std::move(in_operand), in_warningListener, in_connection);
    }
}
}
