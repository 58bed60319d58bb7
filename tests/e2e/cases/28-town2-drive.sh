# Town2's parked car north of the start takes whoever walks in: the player walks north into it, drives
# north on the stick for 3 s, lets go and taps the get-out button. Stopped mid-drive the player sits in
# the car under way; at the end it stands beside the car, at least 8 m north of where the car was parked.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

input="$E2E_DIR/inputs/town2-drive.json"
mid="$DATA_DIR/mid.json"
"$TOWNHOLD" --headless --seconds 13 --level Town2 --input "$input" --data-dir "$DATA_DIR" --report "$mid" \
    >/dev/null || fail "exit code $?"
expect_report "$mid" '.activeScene == "Town2" and .errors == []'
expect_report "$mid" '.player.car == "ParkedCar" and .camera.follows == "ParkedCar"'
expect_report "$mid" 'any(.cars[]; .name == "ParkedCar" and .driver == "Player" and .speed > 3)'

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 20 --level Town2 --input "$input" --data-dir "$DATA_DIR" --report "$report" \
    >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.player != null and .player.car == null and .player.health > 0'
expect_report "$report" '[.cars[] | select(.name == "ParkedCar")][0] as $car
    | $car.driver == null and $car.position[2] > -34 + 8
      and (((.player.position[0] - $car.position[0]) | . * .) + ((.player.position[2] - $car.position[2]) | . * .) < 9)'
expect_report "$report" '.camera.follows == "Player"'
