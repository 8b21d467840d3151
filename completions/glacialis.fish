# fish completion for glacialis: its options and their values; file names
# only after --batch, the operands otherwise being numbers. Made from the
# option table (src/cli/option_table.h) by `make generate`.
complete -c glacialis -f
complete -c glacialis -n '__fish_contains_opt batch' -F
complete -c glacialis -l json -d 'The answer as one JSON object'
complete -c glacialis -l chart -d 'The wind chill chart'
complete -c glacialis -l batch -d 'An answer for every reading of the files'
complete -c glacialis -l csv -d 'With --batch: the answers as CSV'
complete -c glacialis -l temperature-column -x -d 'With --batch: the column of the temperatures'
complete -c glacialis -l wind-column -x -d 'With --batch: the column of the wind speeds'
complete -c glacialis -l no-header -d 'With --batch: CSV files without a header'
complete -c glacialis -l no-csv-header -d 'With --csv: no header row'
complete -c glacialis -l first-line -x -d 'With --batch: the number of the first line'
complete -c glacialis -l celsius -d 'Degrees Celsius for bare temperatures, the chart and the screen'
complete -c glacialis -l fahrenheit -d 'Degrees Fahrenheit for bare temperatures, said'
complete -c glacialis -l kph -d 'Kilometres per hour for bare speeds, the chart and the screen'
complete -c glacialis -l mph -d 'Miles per hour for bare speeds, said'
complete -c glacialis -l mps -d 'Metres per second for bare speeds and the chart'
complete -c glacialis -l knots -d 'Knots for bare speeds and the chart'
complete -c glacialis -l index -x -a 'siple-passel 2001' -d 'The wind chill index'
complete -c glacialis -l plain -d 'The calculator as lines of text'
complete -c glacialis -l color -f -a 'auto always never' -d 'When to colour'
complete -c glacialis -s h -l help -d 'Show the help and exit'
complete -c glacialis -s V -l version -d 'Show the version and exit'
