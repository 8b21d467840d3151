# bash completion for glacialis: its options and their values. Made from
# the option table (src/cli/option_table.h) by `make generate`.
# bash splits "--color=n" at the '=' (it is in COMP_WORDBREAKS): the words
# are then "--color", "=" and "n", and the option is the word before the
# '='. Where '=' is no break, the word is "--color=n" whole.
_glacialis() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local option="" prefix=""
  if [[ $cur == "=" ]]; then
    option=$prev cur=""
  elif [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
    option=${COMP_WORDS[COMP_CWORD-2]}
  elif [[ $cur == --*=* ]]; then
    option=${cur%%=*} prefix="$option=" cur=${cur#*=}
  elif [[ $prev == --temperature-column ]]; then
    option=--temperature-column  # its value after a space
  elif [[ $prev == --wind-column ]]; then
    option=--wind-column  # its value after a space
  elif [[ $prev == --first-line ]]; then
    option=--first-line  # its value after a space
  elif [[ $prev == --index ]]; then
    option=--index  # its value after a space
  fi
  case $option in
    --index)
      COMPREPLY=($(compgen -P "$prefix" -W 'siple-passel 2001' -- "$cur"))
      return 0 ;;
    --color | --colour)
      COMPREPLY=($(compgen -P "$prefix" -W 'auto always never' -- "$cur"))
      return 0 ;;
  esac
  case $cur in
    -*)
      COMPREPLY=($(compgen -W '--json --chart --batch --csv --temperature-column= --wind-column= --no-header --no-csv-header --first-line= --celsius --fahrenheit --kph --mph --mps --knots --index= --plain --color --color= --help --version -h -V' -- "$cur"))
      # An option that takes a value gets no space after its '='.
      if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then compopt -o nospace; fi
      return 0 ;;
  esac
  # After --batch (or its abbreviations) the operands are files of readings;
  # otherwise numbers.
  local word
  for word in "${COMP_WORDS[@]}"; do
    if [[ $word == --b* && --batch == "$word"* ]]; then
      COMPREPLY=($(compgen -f -- "$cur"))
      compopt -o filenames
      return 0
    fi
  done
}
complete -F _glacialis glacialis
