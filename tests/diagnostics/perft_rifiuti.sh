#!/bin/sh
# quadrivo-perft answers exit code 2, and prints nothing on standard output, for a text the
# loader rejects, positions the engine cannot hold, and depths that are no number or beyond the
# 511 plies of a game.
perft=$1
start="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
status=0
refuse() {
  out=$("$perft" "$1" "$2" 2>/dev/null)
  code=$?
  if [ "$code" -ne 2 ] || [ -n "$out" ]; then
    echo "not refused (exit $code): '$1' $2"
    status=1
  fi
}
refuse "rnbqkbnr/pppppppp/8/8 w" 2                  # rejected by the loader
refuse "k7/8/8/8/8/NNN5/NNNNNNNN/K7 w" 1            # 11 knights: more than the list holds
refuse "8/8/8/8/8/8/8/R6k w" 1                      # no white king
refuse "K6k/8/8/8/8/8/8/7P w" 1                     # a pawn on its last rank
refuse "K6k/8/8/8/8/8/8/7p w" 1                     # a black pawn on its last rank
refuse "$start" x
refuse "$start" -1
refuse "$start" 512
refuse "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1" 511  # ply 1 + 511
"$perft" "$start" 0 >/dev/null || { echo "depth 0 refused"; status=1; }
"$perft" "$start" x y >/dev/null 2>&1; [ $? -eq 2 ] || { echo "three arguments accepted"; status=1; }
exit $status
