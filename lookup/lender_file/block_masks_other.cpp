// Processors other than x86-64 find the masks with the plain, portable code.

#include "lookup/lender_file/block_masks.h"

namespace ostrivel::lookup {

std::vector<BlockMasksWay> BlockMasksWays() { return {kBlockMasksPlain}; }

}  // namespace ostrivel::lookup
